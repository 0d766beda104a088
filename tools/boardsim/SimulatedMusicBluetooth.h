#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

    // A user `name` asks for the Bluetooth of the player on port `number`: the board sends the user
    // a code, given here, and asks the client to approve the request with it.
    std::int64_t requestAccess(std::int64_t number, const std::string& name);
    // The client's answer to a request: approved with the code the user was sent, the user's
    // device is paired with the port. Every answer is kept, in the order heard.
    void hearAccessAnswer(const Json& given);
    const std::vector<Json>& accessAnswers() const { return accessAnswers_; }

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
    // The request waiting on each port: who asked and the code they were sent.
    struct Asking {
        std::string name;
        std::int64_t code = 0;
    };
    std::map<std::int64_t, Asking> asking_;
    std::vector<Json> accessAnswers_;
    std::int64_t nextCode_ = 480215;
};

} // namespace halvoro::boardsim
