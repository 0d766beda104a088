/*
 * Answers Wi-Fi messages from a fixed list of networks and remembers which one was joined. A
 * connect request that matches sets the state that the next info request reports, and a disconnect
 * clears the connected flag. `answer` does not record requests in `heard_`; the caller does that
 * through `hear`.
 */
#include "SimulatedWifi.h"

#include "core/protocol/CommandTypes.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro::boardsim {
namespace {

// A missing key and a value that is no text both read as "", so a connect without "pass" can match
// an open network.
std::string wifiText(const Json& body, const char* key) {
    const Json* value = json::find(body, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

} // namespace

SimulatedWifi::SimulatedWifi()
    : networks_{{"Halvoro-Home", "correct horse", -48},
                {"Cafe Open", "", -71},
                {"Faint", "far away 1", -104}} {}

std::optional<Json> SimulatedWifi::answer(CommandTypes type, const Json& body) {
    switch (type) {
    case CommandTypes::COMM_SYS_WIFI_INFO: {
        Json list = Json::array();
        for (const Network& network : networks_)
            list.push_back({{"ssid", network.ssid},
                            {"isSecure", !network.pass.empty()},
                            {"signal", network.signal}});
        return Json{{"r", 0},
                    {"mac", "24:6F:28:AA:BB:CC"},
                    {"connected", connected_},
                    {"ssid", ssid_},
                    {"pass", pass_},
                    {"append", false},
                    {"done", 1},
                    {"list", std::move(list)}};
    }
    case CommandTypes::COMM_SYS_WIFI_CONNECT: {
        const std::string ssid = wifiText(body, "ssid");
        const std::string pass = wifiText(body, "pass");
        for (const Network& network : networks_)
            if (network.ssid == ssid && network.pass == pass) {
                connected_ = true;
                ssid_ = ssid;
                pass_ = pass;
                return Json{{"r", 0}};
            }
        // Nothing matched: the earlier connection, if there is one, stays as it was.
        return Json{{"r", 1}};
    }
    case CommandTypes::COMM_SYS_WIFI_DISCONNECT:
        // `ssid_` and `pass_` are kept, so a later info reply still names the last network, with
        // "connected" false.
        connected_ = false;
        return Json{{"r", 0}};
    default:
        return std::nullopt;
    }
}

} // namespace halvoro::boardsim
