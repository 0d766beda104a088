#pragma once

#include "core/protocol/BaseKeysCommand.h"
#include "core/protocol/ReplyKeys.h"

namespace halvoro {

// Keeps the board's session through the broker alive; the board answers with the same type.
class COMM_MQTT_EXTEND_CONNECTION : public BaseKeysCommand {
public:
    using BaseKeysCommand::BaseKeysCommand;

    // Throws json::JsonReadError for a body that is not an object or mistyped "r"/"tick".
    static COMM_MQTT_EXTEND_CONNECTION fromJson(const Json& json) {
        return ReplyKeys::readOnly<COMM_MQTT_EXTEND_CONNECTION>(json);
    }

    CommandTypes commandType() const override { return CommandTypes::COMM_MQTT_EXTEND_CONNECTION; }
};

} // namespace halvoro
