#pragma once

#include "core/protocol/Command.h"
#include "core/protocol/system/LoginLocation.h"

#include <optional>
#include <string>

namespace halvoro {

// The client's login to a board through the broker, and the board's answer.
class COMM_MQTT_LOGIN : public Command {
public:
    // The request: `dv` is `databaseVersion` (the board's), `id` the client's `deviceUserId`, `uv`
    // the `usersVersion` of the board's building. Every other field keeps its default.
    COMM_MQTT_LOGIN(std::int64_t databaseVersion, std::int64_t deviceUserId,
                    std::int64_t usersVersion, std::optional<std::int64_t> result = std::nullopt,
                    std::optional<std::int64_t> boardTick = std::nullopt);

    // A reply: every key takes its default when absent or null; a missing "r" counts as success
    // (0). "time" must read as a board clock when present, but is not kept. A key of the wrong
    // kind throws json::JsonReadError.
    static COMM_MQTT_LOGIN fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_MQTT_LOGIN; }
    // `location` is not written.
    Json toJson() const override;

    std::int64_t id = 0;
    std::int64_t dv = 0;
    std::int64_t uv = 0;
    std::int64_t sv = 0;
    bool ota = false;
    // 2 in requests; a reply without one reads as -1.
    std::int64_t conType = 2;
    std::string boardId;
    std::string deviceName;
    std::optional<LoginLocation> location;
};

} // namespace halvoro
