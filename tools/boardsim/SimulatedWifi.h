#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace halvoro::boardsim {

// The board's Wi-Fi radio among a few networks of its own: it lists them, joins one when
// given its pass phrase (an open one with none), and leaves it.
class SimulatedWifi {
public:
    struct Network {
        std::string ssid;
        // Empty for an open network.
        std::string pass;
        int signal = -60;
    };
    SimulatedWifi();

    // The reply to a Wi-Fi message; none for any other message.
    std::optional<Json> answer(CommandTypes type, const Json& body);

    bool connected() const { return connected_; }
    const std::string& ssid() const { return ssid_; }
    // Each connect request, in the order heard, with whether it came through the broker.
    struct Heard {
        Json body;
        bool viaBroker = false;
    };
    const std::vector<Heard>& connectsHeard() const { return heard_; }
    void hear(const Json& body, bool viaBroker) { heard_.push_back({body, viaBroker}); }

private:
    std::vector<Network> networks_;
    bool connected_ = false;
    std::string ssid_;
    std::string pass_;
    std::vector<Heard> heard_;
};

} // namespace halvoro::boardsim
