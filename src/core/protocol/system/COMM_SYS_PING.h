#pragma once

#include "core/protocol/system/COM_SYS.h"

#include <string>

namespace halvoro {

// A board's ping. Only received.
class COMM_SYS_PING : public COM_SYS {
public:
    using COM_SYS::COM_SYS;

    // Every key is optional: integers 0, "boardId" "", "r" -1. A key of the wrong kind throws
    // json::JsonReadError.
    static COMM_SYS_PING fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_PING; }
    Json toJson() const override;

    std::int64_t dv = 0;
    std::int64_t uv = 0;
    std::int64_t id = 0;
    std::int64_t sv = 0;
    // The uid of the board the ping speaks for.
    std::string boardId;
    // The board's kind of internet link and its signal strength.
    std::int64_t connType = 0;
    std::int64_t signal = 0;
};

} // namespace halvoro
