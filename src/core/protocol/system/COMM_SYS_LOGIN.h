#pragma once

#include "core/protocol/system/COM_SYS.h"
#include "core/protocol/system/LoginLocation.h"
#include "core/protocol/system/LoginTime.h"

#include <QHostAddress>

#include <optional>
#include <string>

namespace halvoro {

// The client's login to a board, and the board's answer. The request says who speaks, for which
// building and which users version it holds; the reply whether the board accepts the client,
// with the board's versions, clock and location.
class COMM_SYS_LOGIN : public COM_SYS {
public:
    // The request: `uv` the building's `usersVersion`, `uid` the `boardUid`, `id` the client's
    // `deviceUserId`, `isAdmin` whether the user `administers` the building, `mobile` the user's
    // `mobileNumber`, `buildingId` the building's `homeId`. Every other field keeps its default.
    COMM_SYS_LOGIN(std::int64_t usersVersion, std::string boardUid, std::int64_t deviceUserId,
                   bool administers, std::string mobileNumber, std::int64_t homeId);

    // A reply: every key takes its default when absent or null ("uid" and "boardId" stand in for
    // each other, "time" and "location" give unset records, "r" -1). A key of the wrong kind
    // throws json::JsonReadError; an "ip" text that is no address leaves `ip` null.
    static COMM_SYS_LOGIN fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_LOGIN; }
    Json toJson() const override;

    std::string hv;
    std::int64_t sv = 0;
    std::string name;
    std::int64_t version = 0;
    std::int64_t dv = 0;
    std::int64_t uv = 0;
    std::string uid;
    std::string mobile;
    std::int64_t id = 0;
    bool ota = false;
    std::int64_t buildingId = 0;
    bool isAdmin = false;
    bool firstLogin = false;
    // The uid of the answering board.
    std::string boardId;
    std::optional<LoginTime> time;
    std::optional<LoginLocation> location;
    bool forceLogin = false;
    // Null: none. Requests never carry one.
    QHostAddress ip;
};

} // namespace halvoro
