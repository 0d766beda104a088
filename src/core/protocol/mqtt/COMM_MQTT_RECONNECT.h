#pragma once

#include "core/protocol/BaseKeysCommand.h"
#include "core/protocol/ReplyKeys.h"

namespace halvoro {

// A board's request, through the broker, that the client log in again. Only received.
class COMM_MQTT_RECONNECT : public BaseKeysCommand {
public:
    using BaseKeysCommand::BaseKeysCommand;

    // Throws json::JsonReadError for a body that is not an object or mistyped "r"/"tick".
    static COMM_MQTT_RECONNECT fromJson(const Json& json) {
        return ReplyKeys::readOnly<COMM_MQTT_RECONNECT>(json);
    }

    CommandTypes commandType() const override { return CommandTypes::COMM_MQTT_RECONNECT; }
};

} // namespace halvoro
