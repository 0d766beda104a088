#pragma once

#include "core/protocol/Command.h"

#include <string>

namespace halvoro {

// A player's Bluetooth settings and pairing answers. Each is made empty and filled by its
// sender, names the player by "port" and carries "r" -1; the player's answers are read from
// their bodies by the player and its settings dialog.

// Asks for the player's Bluetooth configuration.
class COMM_AUDIO_BT_CONFIG_REQUEST : public Command {
public:
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST; }
    // {"port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t port = 0;
};

// Renames the player as Bluetooth devices see it.
class COMM_AUDIO_BT_CHANGE_NAME : public Command {
public:
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_CHANGE_NAME; }
    // {"port", "name", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t port = 0;
    std::string name;
};

// Sets the pairing PIN and whether pairing needs it.
class COMM_AUDIO_BT_CHANGE_PIN : public Command {
public:
    // A new PIN, which turns security on.
    static COMM_AUDIO_BT_CHANGE_PIN withNewPin(std::int64_t playerPort, std::string newPin);
    // The security switch: turns security off when the player reported it on, else on, keeping
    // the PIN the player reported.
    static COMM_AUDIO_BT_CHANGE_PIN toggledSecurity(std::int64_t playerPort,
                                                    std::string reportedPin, bool reportedSecure);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_CHANGE_PIN; }
    // {"port", "pin", "secure", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t port = 0;
    std::string pin;
    std::int64_t secure = 0;
};

// Chooses where a paired device plays.
class COMM_AUDIO_BT_MODIFY_DEVICE : public Command {
public:
    // The "source" of all players of the board together; one player's is its channel minus 1.
    static constexpr std::int64_t kAllPlayers = 2;

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE; }
    // {"port", "address", "source", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t port = 0;
    std::string address;
    std::int64_t source = 0;
};

// Forgets a paired device.
class COMM_AUDIO_BT_REMOVE_DEVICE : public Command {
public:
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE; }
    // {"port", "address", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t port = 0;
    std::string address;
};

// Answers a pairing request: the code the user typed and "accept" 1, or "code" and "accept" 0.
class COMM_AUDIO_BT_KEY_RESPONSE : public Command {
public:
    static COMM_AUDIO_BT_KEY_RESPONSE accepted(std::int64_t requestPort, std::int64_t typedCode);
    static COMM_AUDIO_BT_KEY_RESPONSE refused(std::int64_t requestPort);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_KEY_RESPONSE; }
    // {"code", "accept", "port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t code = 0;
    std::int64_t accept = 0;
    std::int64_t port = 0;
};

} // namespace halvoro
