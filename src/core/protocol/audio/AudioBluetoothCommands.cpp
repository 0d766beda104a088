/*
 * Builds the bodies of a player's Bluetooth requests: each toJson writes the message's own keys in
 * a set order and then appends the base keys. The static makers fill the messages whose fields
 * depend on each other, so that a PIN goes with its security flag and a code with its acceptance.
 */
#include "core/protocol/audio/AudioBluetoothCommands.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Json COMM_AUDIO_BT_CONFIG_REQUEST::toJson() const {
    Json json{{"port", port}};
    return appendBaseKeys(json);
}

Json COMM_AUDIO_BT_CHANGE_NAME::toJson() const {
    Json json{{"port", port}, {"name", name}};
    return appendBaseKeys(json);
}

COMM_AUDIO_BT_CHANGE_PIN COMM_AUDIO_BT_CHANGE_PIN::withNewPin(std::int64_t playerPort,
                                                              std::string newPin) {
    COMM_AUDIO_BT_CHANGE_PIN change;
    change.port = playerPort;
    change.pin = std::move(newPin);
    change.secure = 1;
    return change;
}

// The PIN is sent along because the message always writes "pin"; left out, it would go as empty
// text. PIN "1234" reported as secure gives "pin" "1234" and "secure" 0.
COMM_AUDIO_BT_CHANGE_PIN COMM_AUDIO_BT_CHANGE_PIN::toggledSecurity(std::int64_t playerPort,
                                                                   std::string reportedPin,
                                                                   bool reportedSecure) {
    COMM_AUDIO_BT_CHANGE_PIN change = withNewPin(playerPort, std::move(reportedPin));
    // Overrides the 1 that withNewPin has just set.
    change.secure = reportedSecure ? 0 : 1;
    return change;
}

Json COMM_AUDIO_BT_CHANGE_PIN::toJson() const {
    Json json{{"port", port}, {"pin", pin}, {"secure", secure}};
    return appendBaseKeys(json);
}

Json COMM_AUDIO_BT_MODIFY_DEVICE::toJson() const {
    Json json{{"port", port}, {"address", address}, {"source", source}};
    return appendBaseKeys(json);
}

Json COMM_AUDIO_BT_REMOVE_DEVICE::toJson() const {
    Json json{{"port", port}, {"address", address}};
    return appendBaseKeys(json);
}

// The arguments are two integers of the same type, port first, so swapping them compiles without
// an error.
COMM_AUDIO_BT_KEY_RESPONSE COMM_AUDIO_BT_KEY_RESPONSE::accepted(std::int64_t requestPort,
                                                                std::int64_t typedCode) {
    COMM_AUDIO_BT_KEY_RESPONSE response;
    response.code = typedCode;
    response.accept = 1;
    response.port = requestPort;
    return response;
}

// "code" and "accept" keep their member default 0, which is what marks the refusal.
COMM_AUDIO_BT_KEY_RESPONSE COMM_AUDIO_BT_KEY_RESPONSE::refused(std::int64_t requestPort) {
    COMM_AUDIO_BT_KEY_RESPONSE response;
    response.port = requestPort;
    return response;
}

Json COMM_AUDIO_BT_KEY_RESPONSE::toJson() const {
    Json json{{"code", code}, {"accept", accept}, {"port", port}};
    return appendBaseKeys(json);
}

} // namespace halvoro
