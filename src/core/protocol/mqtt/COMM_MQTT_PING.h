#pragma once

#include "core/protocol/Command.h"

namespace halvoro {

// A board's ping through the broker. Only received.
class COMM_MQTT_PING : public Command {
public:
    using Command::Command;

    // "id", "dv" and "uv" are required integers; "sv", "connType" and "signal" 0 and "r" -1 when
    // absent. Throws json::JsonReadError otherwise.
    static COMM_MQTT_PING fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_MQTT_PING; }
    Json toJson() const override;

    std::int64_t dv = 0;
    std::int64_t uv = 0;
    std::int64_t sv = 0;
    std::int64_t id = 0;
    // The board's kind of internet link and its signal strength.
    std::int64_t connType = 0;
    std::int64_t signal = 0;
};

} // namespace halvoro
