#include "SimulatedItems.h"

#include "SimulatedClimate.h"
#include "SimulatedCurtain.h"
#include "SimulatedDoor.h"
#include "SimulatedGsm.h"
#include "SimulatedLevelMeter.h"
#include "SimulatedOutlet.h"
#include "SimulatedPower.h"
#include "SimulatedReading.h"
#include "SimulatedRgb.h"
#include "SimulatedSchedules.h"
#include "SimulatedSecurity.h"
#include "SimulatedTouchKey.h"
#include "SimulatedTouchPanel.h"
#include "SimulatedTracker.h"
#include "SimulatedVoiceRecorder.h"
#include "TelegramShapes.h"
#include "core/support/JsonCodec.h"

namespace halvoro::boardsim {
namespace {
constexpr int kFullStateRequest = 7;
}

SimulatedItems::SimulatedItems(Clock& clock, Report report)
    : clock_(clock), report_(std::move(report)) {}
SimulatedItems::~SimulatedItems() = default;

void SimulatedItems::load(const Json& items) {
    if (!items.is_array()) return;
    for (const Json& item : items) {
        const auto id = item.find("id");
        if (id == item.end() || !id->is_number_integer()) continue;
        const std::int64_t itemId = id->get<std::int64_t>();
        // The old kind goes first: it works on the old state.
        kinds_.erase(itemId);
        auto state = std::make_unique<Json>(item);
        const Json kind = state->value("kind", Json());
        state->erase("kind");
        if (auto rules = makeKind(kind, *state)) kinds_[itemId] = std::move(rules);
        // What the kind took out of the entry sets the item up: an edit of the file does not
        // make it state.
        Json setup = Json::object();
        for (const auto& [key, value] : item.items())
            if (!state->contains(key)) setup[key] = value;
        setup_[itemId] = std::move(setup);
        states_[itemId] = std::move(state);
    }
}

std::unique_ptr<SimulatedKind> SimulatedItems::makeKind(const Json& name, Json& state) {
    if (name == "curtain")
        return std::make_unique<SimulatedCurtain>(state, clock_, [this, &state] {
            if (report_) report_(state);
        });
    if (name == "door") return std::make_unique<SimulatedDoor>(state);
    if (name == "doorLock") return std::make_unique<SimulatedDoorLock>(state, clock_);
    const auto reportState = [this, &state] {
        if (report_) report_(state);
    };
    if (name == "outlet") return std::make_unique<SimulatedOutlet>(state, clock_, reportState);
    if (name == "touchKey") return std::make_unique<SimulatedTouchKey>(state, clock_, reportState);
    if (name == "touchPanel") return std::make_unique<SimulatedTouchPanel>(state);
    if (name == "swLight") return std::make_unique<SimulatedSchedules>(state, clock_, reportState);
    if (name == "gsmModule") return std::make_unique<SimulatedGsm>(state);
    if (name == "voiceRecorder") return std::make_unique<SimulatedVoiceRecorder>(state);
    if (name == "rgbLight") return std::make_unique<SimulatedRgb>(state, clock_, reportState);
    if (name == "security") return std::make_unique<SimulatedSecurity>(state, clock_, reportState);
    if (name == "power") return std::make_unique<SimulatedPower>(state, clock_);
    // Sensors of one wandering reading: its key, where it starts and how far a step goes.
    static const std::map<std::string, SimulatedReading::Reading> readings = {
        {"multimeter", {"val", 230.0, 1.5}},  {"luxMeter", {"lux", 320.0, 12.5}},
        {"rangeMeter", {"distance", 120, 4}}, {"co2Sensor", {"val", 620.0, 15}},
        {"tvocSensor", {"val", 240.0, 10}},   {"coSensor", {"val", 4.0, 0.5}},
        {"methaneSensor", {"val", 40.0, 5}},  {"lpgSensor", {"val", 15.0, 2}},
    };
    if (const auto reading =
            name.is_string() ? readings.find(name.get<std::string>()) : readings.end();
        reading != readings.end())
        return std::make_unique<SimulatedReading>(state, clock_, reportState, reading->second);
    if (name == "levelMeter")
        return std::make_unique<SimulatedLevelMeter>(state, clock_, reportState);
    if (name == "fanCoil" || name == "airConditioner" || name == "thermostaticController" ||
        name == "multiSpeedFan")
        return std::make_unique<SimulatedFanCoil>(state, clock_, reportState);
    if (name == "thermostat")
        return std::make_unique<SimulatedThermostat>(state, clock_, reportState);
    if (name == "thControl")
        return std::make_unique<SimulatedTHControl>(state, clock_, reportState);
    if (name == "wac") return std::make_unique<SimulatedWac>(state, clock_, reportState);
    if (name == "tracker") return std::make_unique<SimulatedTracker>(state, clock_, reportState);
    return nullptr;
}

bool SimulatedItems::readable(const Json& telegram, std::int64_t id, const Json& state) const {
    if (!telegram.value("com", Json(0)).is_number_integer()) return false;
    const auto setup = setup_.find(id);
    const Json& shape =
        telegramShape(setup == setup_.end() ? Json() : setup->second.value("kind", Json()));
    for (const auto& [key, value] : telegram.items()) {
        if (key == "id" || key == "com") continue;
        if (const auto expected = shape.find(key); expected != shape.end()) {
            if (!fitsShape(value, *expected)) return false;
        } else if (const auto held = state.find(key);
                   held != state.end() && !fitsShape(value, shapeOf(*held))) {
            return false;
        }
    }
    return true;
}

const Json* SimulatedItems::apply(const Json& telegram) {
    if (!telegram.is_object()) return nullptr;
    const auto id = telegram.find("id");
    if (id == telegram.end() || !id->is_number_integer()) return nullptr;
    const auto found = states_.find(id->get<std::int64_t>());
    if (found == states_.end()) return nullptr;
    Json& state = *found->second;
    if (!readable(telegram, found->first, state) ||
        integerIn(telegram, "com", -1) == kFullStateRequest)
        return &state;
    const Json before = state;
    try {
        const auto kind = kinds_.find(found->first);
        if (kind != kinds_.end() && kind->second->apply(telegram)) {
            const Json* answer = kind->second->answer();
            return answer ? answer : &state;
        }
        for (const auto& [key, value] : telegram.items())
            if (key != "com") state[key] = value;
    } catch (const nlohmann::json::exception&) {
        // A state it cannot work with (an edited file's): the board goes on as it was.
        state = before;
    }
    return &state;
}

const Json* SimulatedItems::state(std::int64_t id) const {
    const auto found = states_.find(id);
    return found == states_.end() ? nullptr : found->second.get();
}

Json SimulatedItems::change(const Json& items) {
    Json changed = Json::array();
    if (!items.is_array()) return changed;
    for (const Json& item : items) {
        const auto id = item.is_object() ? item.find("id") : item.end();
        if (!item.is_object() || id == item.end() || !id->is_number_integer()) continue;
        const auto found = states_.find(id->get<std::int64_t>());
        if (found == states_.end()) continue;
        Json& state = *found->second;
        const Json& setup = setup_[found->first];
        bool differs = false;
        for (const auto& [key, value] : item.items()) {
            if (setup.contains(key)) continue;
            const auto old = state.find(key);
            if (old != state.end() && *old == value) continue;
            state[key] = value;
            differs = true;
        }
        if (!differs) continue;
        if (const auto kind = kinds_.find(found->first); kind != kinds_.end())
            kind->second->changedAtBoard();
        changed.push_back(state);
    }
    return changed;
}

Json SimulatedItems::allStates() const {
    Json all = Json::array();
    for (const auto& [id, state] : states_)
        all.push_back(*state);
    return all;
}

Json SimulatedItems::entries() const {
    Json all = Json::array();
    for (const auto& [id, state] : states_) {
        Json entry{{"id", id}};
        if (const auto setup = setup_.find(id); setup != setup_.end()) entry.update(setup->second);
        if (const auto kind = kinds_.find(id); kind != kinds_.end())
            entry.update(kind->second->kept());
        for (const auto& [key, value] : state->items())
            if (key != "id") entry[key] = value;
        all.push_back(std::move(entry));
    }
    return all;
}

} // namespace halvoro::boardsim
