#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace halvoro::boardsim {

// The Bluetooth of an audio board's players, one per port: its name, PIN, whether pairing needs
// the PIN, and the devices paired with it, each playing in a sound area ("source": a player's
// port - 1, or 2 for all of them). A port starts with two paired devices, so that a client can
// move and remove them.
class SimulatedMusicBluetooth {
public:
    struct Answer {
        CommandTypes type;
        Json body;
    };

    // What the board answers an audio Bluetooth command: the configuration of the port for a
    // request, "r" 0 for a change done and "r" 1 for one it cannot do (a device it does not
    // know, an empty name); none for any other command.
    std::optional<Answer> answer(CommandTypes type, const Json& request);
    // The port's configuration as the board reports it: "pin", "name", "devices", "isSecure".
    Json config(std::int64_t port);
    // The answer given last, if any.
    const std::optional<Answer>& lastAnswer() const { return last_; }

private:
    struct Port {
        std::string name;
        std::string pin = "123456";
        bool secure = true;
        Json devices;
    };
    Port& port(std::int64_t number);
    std::optional<Answer> reply(CommandTypes type, const Json& request);

    std::map<std::int64_t, Port> ports_;
    std::optional<Answer> last_;
};

} // namespace halvoro::boardsim
