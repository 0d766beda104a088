/*
 * Plays the Bluetooth side of an audio board: settings and paired devices per port, and the
 * approval of users who ask to pair. `answer` passes a command to `reply` and remembers the
 * result. Pairing takes two steps on the same port: `requestAccess` leaves a name and a code
 * waiting, and `hearAccessAnswer` checks the client's answer against them and adds the device.
 */
#include "SimulatedMusicBluetooth.h"

#include "SimulatedKind.h"
#include "core/protocol/CommandTypes.h"

namespace halvoro::boardsim {
namespace {

// A player on channel 1 may be named by no port, or by 0.
std::int64_t bluetoothPortOf(const Json& request) {
    const std::int64_t port = integerIn(request, "port", 1);
    return port == 0 ? 1 : port;
}

std::string bluetoothTextIn(const Json& request, const char* key) {
    const auto found = request.find(key);
    return found != request.end() && found->is_string() ? found->get<std::string>() : "";
}

} // namespace

// A port comes into being when first asked for, with its name and two devices; later calls find it
// as it was left. References into the map stay good while other ports are added.
SimulatedMusicBluetooth::Port& SimulatedMusicBluetooth::port(std::int64_t number) {
    const auto [entry, added] = ports_.try_emplace(number);
    if (added) {
        entry->second.name = "Halvoro Music " + std::to_string(number);
        entry->second.devices = Json::array(
            {Json{{"name", "Phone"}, {"address", "00:1A:7D:DA:71:01"}, {"source", number - 1}},
             Json{{"name", "Tablet"}, {"address", "00:1A:7D:DA:71:02"}, {"source", 2}}});
    }
    return entry->second;
}

Json SimulatedMusicBluetooth::config(std::int64_t number) {
    const Port& state = port(number);
    return Json{{"pin", state.pin},
                {"name", state.name},
                {"devices", state.devices},
                {"isSecure", state.secure}};
}

// The remainder lies from 0 to 899999, so adding 100000 keeps the code at six digits: the starting
// 480215 gives 3361518, then 661518, and the code is 761518.
std::int64_t SimulatedMusicBluetooth::requestAccess(std::int64_t number, const std::string& name) {
    // Six digits, different for each request.
    nextCode_ = (nextCode_ * 7 + 13) % 900000 + 100000;
    // A new request replaces one still waiting on the port, whose code then no longer counts.
    asking_[number] = Asking{name, nextCode_};
    return nextCode_;
}

void SimulatedMusicBluetooth::hearAccessAnswer(const Json& given) {
    accessAnswers_.push_back(given);
    const std::int64_t number = bluetoothPortOf(given);
    const auto asked = asking_.find(number);
    if (asked == asking_.end()) return;
    // Copied out because the erase below destroys the waiting entry. Erasing comes before the
    // check, so a refusal or a wrong code also ends the request and the user must ask again.
    const Asking asking = asked->second;
    asking_.erase(asked);
    // A missing "accept" counts as a refusal, and a missing "code" as 0, which no six-digit code
    // equals.
    if (integerIn(given, "accept", 0) != 1 || integerIn(given, "code", 0) != asking.code) return;
    Port& state = port(number);
    state.devices.push_back(Json{{"name", asking.name},
                                 {"address", "00:1A:7D:DA:72:" + std::to_string(10 + number)},
                                 {"source", number - 1}});
}

std::optional<SimulatedMusicBluetooth::Answer>
SimulatedMusicBluetooth::answer(CommandTypes type, const Json& request) {
    std::optional<Answer> given = reply(type, request);
    // A command that gets no answer leaves the last one in place.
    if (given) last_ = given;
    return given;
}

std::optional<SimulatedMusicBluetooth::Answer> SimulatedMusicBluetooth::reply(CommandTypes type,
                                                                              const Json& request) {
    const std::int64_t number = bluetoothPortOf(request);
    // Looked up before the command is known, so even a command with no answer here creates the
    // port.
    Port& state = port(number);
    const auto done = [type, number](bool ok) {
        return Answer{type, Json{{"r", ok ? 0 : 1}, {"port", number}}};
    };
    // The position of the paired device the request names.
    const auto device = [&state, &request]() -> std::optional<std::size_t> {
        const std::string address = bluetoothTextIn(request, "address");
        for (std::size_t n = 0; n < state.devices.size(); ++n)
            if (state.devices[n].value("address", "") == address) return n;
        return std::nullopt;
    };
    switch (type) {
    case CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST: {
        // The configuration itself has no "r" or "port"; the reply adds them.
        Json reply = config(number);
        reply["r"] = 0;
        reply["port"] = number;
        return Answer{CommandTypes::COMM_AUDIO_BT_CONFIG_RESPONSE, std::move(reply)};
    }
    case CommandTypes::COMM_AUDIO_BT_CHANGE_PIN:
        state.pin = bluetoothTextIn(request, "pin");
        // Without "secure" in the request, the PIN stays required.
        state.secure = integerIn(request, "secure", 1) != 0;
        return done(true);
    case CommandTypes::COMM_AUDIO_BT_CHANGE_NAME: {
        const std::string name = bluetoothTextIn(request, "name");
        // An empty or missing name keeps the old one and is answered with "r" 1.
        if (!name.empty()) state.name = name;
        return done(!name.empty());
    }
    case CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE: {
        const auto paired = device();
        if (paired) state.devices[*paired]["source"] = integerIn(request, "source", 0);
        return done(paired.has_value());
    }
    case CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE: {
        const auto paired = device();
        if (paired) state.devices.erase(*paired);
        return done(paired.has_value());
    }
    default:
        return std::nullopt;
    }
}

} // namespace halvoro::boardsim
