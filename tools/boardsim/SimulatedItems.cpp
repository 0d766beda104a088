/*
 * Keeps the JSON state of each item on a simulated board and works out what a telegram makes of
 * it. `load` splits an item's entry into its state, its setup and, when its kind is in the table
 * below, a rules object that refers to that state. `apply` finds the item, turns away what
 * `readable` rejects, then lets the rules object play the telegram or merges the keys itself.
 * `change` takes edits made at the board, and `entries` joins the parts again. The three maps
 * share the item id as their key, and an item exists for the other methods once `load` has taken
 * it.
 */
#include "SimulatedItems.h"

#include "SimulatedClimate.h"
#include "SimulatedCurtain.h"
#include "SimulatedDoor.h"
#include "SimulatedGsm.h"
#include "SimulatedLevelMeter.h"
#include "SimulatedOutlet.h"
#include "SimulatedPixel.h"
#include "SimulatedPower.h"
#include "SimulatedReading.h"
#include "SimulatedRgb.h"
#include "SimulatedSchedules.h"
#include "SimulatedSecurity.h"
#include "SimulatedStair.h"
#include "SimulatedTouchKey.h"
#include "SimulatedTouchPanel.h"
#include "SimulatedTracker.h"
#include "SimulatedUniversalRemote.h"
#include "SimulatedVoiceRecorder.h"
#include "TelegramShapes.h"
#include "core/support/JsonCodec.h"

#include <functional>
#include <map>
#include <type_traits>

namespace halvoro::boardsim {
namespace {
constexpr int kFullStateRequest = 7;

// What a simulated kind's rules are made with: the item's state, the board's clock and the
// report of a state the kind changed on its own; each kind takes what it uses.
struct SimulatedKindParts {
    Clock& clock;
    SimulatedKind::Report report;
    // The board's files; empty for items played without a board.
    std::function<SimulatedFileStore&()> files;
};
using SimulatedKindMaker =
    std::function<std::unique_ptr<SimulatedKind>(Json& state, const SimulatedKindParts& parts)>;

// Picks the constructor while compiling, trying the signatures from the top and taking the first
// that `Kind` accepts. A `Kind` that also accepts a shorter list is therefore still given the file
// store or the report, and one that takes just the state, as `SimulatedGsm` does, falls to the
// last branch.
template <typename Kind>
std::unique_ptr<SimulatedKind> simulated(Json& state, const SimulatedKindParts& parts) {
    if constexpr (std::is_constructible_v<Kind, Json&, std::function<SimulatedFileStore&()>>)
        return std::make_unique<Kind>(state, parts.files);
    else if constexpr (std::is_constructible_v<Kind, Json&, Clock&, SimulatedKind::Report>)
        return std::make_unique<Kind>(state, parts.clock, parts.report);
    else if constexpr (std::is_constructible_v<Kind, Json&, Clock&>)
        return std::make_unique<Kind>(state, parts.clock);
    else
        return std::make_unique<Kind>(state);
}

// A sensor of one wandering reading: its key, where it starts and how far a step goes.
SimulatedKindMaker wandering(SimulatedReading::Reading reading) {
    // The reading is captured by value, because the returned maker stays in the static table long
    // after this call's argument is gone.
    return
        [reading](Json& state, const SimulatedKindParts& parts) -> std::unique_ptr<SimulatedKind> {
            return std::make_unique<SimulatedReading>(state, parts.clock, parts.report, reading);
        };
}

// The kinds whose telegrams do more than become their state, by the catalogue's kind name; a
// kind gets its own rules by one line here.
const std::map<std::string, SimulatedKindMaker, std::less<>>& simulatedKindMakers() {
    // Built on the first call and shared from then on. The state and the board's parts reach a
    // maker as arguments, so one table serves several boards.
    static const std::map<std::string, SimulatedKindMaker, std::less<>> makers = {
        {"curtain", simulated<SimulatedCurtain>},
        {"door", simulated<SimulatedDoor>},
        {"doorLock", simulated<SimulatedDoorLock>},
        {"outlet", simulated<SimulatedOutlet>},
        {"touchKey", simulated<SimulatedTouchKey>},
        {"touchPanel", simulated<SimulatedTouchPanel>},
        {"swLight", simulated<SimulatedSchedules>},
        {"gsmModule", simulated<SimulatedGsm>},
        {"voiceRecorder", simulated<SimulatedVoiceRecorder>},
        {"rgbLight", simulated<SimulatedRgb>},
        {"pixel", simulated<SimulatedPixel>},
        {"stair", simulated<SimulatedStair>},
        {"security", simulated<SimulatedSecurity>},
        {"power", simulated<SimulatedPower>},
        {"multimeter", wandering({"val", 230.0, 1.5})},
        {"luxMeter", wandering({"lux", 320.0, 12.5})},
        {"rangeMeter", wandering({"distance", 120, 4})},
        {"co2Sensor", wandering({"val", 620.0, 15})},
        {"tvocSensor", wandering({"val", 240.0, 10})},
        {"coSensor", wandering({"val", 4.0, 0.5})},
        {"methaneSensor", wandering({"val", 40.0, 5})},
        {"lpgSensor", wandering({"val", 15.0, 2})},
        {"levelMeter", simulated<SimulatedLevelMeter>},
        {"fanCoil", simulated<SimulatedFanCoil>},
        {"airConditioner", simulated<SimulatedFanCoil>},
        {"thermostaticController", simulated<SimulatedFanCoil>},
        {"multiSpeedFan", simulated<SimulatedFanCoil>},
        {"thermostat", simulated<SimulatedThermostat>},
        {"thControl", simulated<SimulatedTHControl>},
        {"wac", simulated<SimulatedWac>},
        {"tracker", simulated<SimulatedTracker>},
        {"universalIrRemote", simulated<SimulatedUniversalRemote>},
        {"universalRfRemote", simulated<SimulatedUniversalRemote>},
    };
    return makers;
}

} // namespace

// Only a reference to the clock is kept, so the clock must outlive this object.
SimulatedItems::SimulatedItems(Clock& clock, Report report,
                               std::function<SimulatedFileStore&()> files)
    : clock_(clock), report_(std::move(report)), files_(std::move(files)) {}
// Members are destroyed in reverse order of declaration, so `kinds_` goes before `states_` and no
// kind is left referring to a state that is gone.
SimulatedItems::~SimulatedItems() = default;

void SimulatedItems::load(const Json& items) {
    if (!items.is_array()) return;
    for (const Json& item : items) {
        // `find` on an entry that is not an object gives `end()`, so such entries are skipped here
        // as well.
        const auto id = item.find("id");
        if (id == item.end() || !id->is_number_integer()) continue;
        const std::int64_t itemId = id->get<std::int64_t>();
        // The old kind goes first: it works on the old state.
        kinds_.erase(itemId);
        // The state gets its own heap object because the kind's report refers to it: moving the
        // pointer into `states_` below leaves the object's address as it was.
        auto state = std::make_unique<Json>(item);
        const Json kind = state->value("kind", Json());
        state->erase("kind");
        if (auto rules = makeKind(kind, *state)) kinds_[itemId] = std::move(rules);
        // What the kind took out of the entry sets the item up: an edit of the file does not
        // make it state.
        Json setup = Json::object();
        // With {"id": 5, "kind": "co2Sensor"}, "kind" has left the state by now and lands in the
        // setup, while "id" stays state. A kind name that the table lacks is kept here too, since
        // it was erased before the lookup.
        for (const auto& [key, value] : item.items())
            if (!state->contains(key)) setup[key] = value;
        setup_[itemId] = std::move(setup);
        states_[itemId] = std::move(state);
    }
}

std::unique_ptr<SimulatedKind> SimulatedItems::makeKind(const Json& name, Json& state) {
    if (!name.is_string()) return nullptr;
    const auto& makers = simulatedKindMakers();
    const auto found = makers.find(name.get<std::string>());
    if (found == makers.end()) return nullptr;
    // The report captures `this` and the state by reference, so the kind must outlive neither.
    // `report_` is tested when called, so an empty one means no report.
    return found->second(state, {clock_,
                                 [this, &state] {
                                     if (report_) report_(state);
                                 },
                                 files_});
}

// Checks the values' types before anything changes. The shape of the item's kind decides where it
// names the key; otherwise the value must fit the shape of what the state holds. A key found in
// neither passes, which lets a telegram add a new one. A missing "com" counts as 0 and is
// accepted; a "com" given as text is not.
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
    // The catch below assigns this copy back into the same object, so references to the state stay
    // good.
    const Json before = state;
    try {
        const auto kind = kinds_.find(found->first);
        // False hands the telegram to the loop below, as for an item without a kind; true means
        // the kind has done its own work and the keys are not merged.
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

// The pointer is to the live state: it shows later changes and is good until `load` replaces the
// item.
const Json* SimulatedItems::state(std::int64_t id) const {
    const auto found = states_.find(id);
    return found == states_.end() ? nullptr : found->second.get();
}

Json SimulatedItems::fileStored(const QString& path, const QByteArray& bytes) {
    Json packets = Json::array();
    for (const auto& [id, kind] : kinds_)
        for (Json& packet : kind->fileStored(path, bytes))
            packets.push_back(std::move(packet));
    return packets;
}

Json SimulatedItems::keyPressed(std::int64_t id, const Json& capture) {
    const auto kind = kinds_.find(id);
    return kind == kinds_.end() ? Json::array() : kind->second->keyPressed(capture);
}

Json SimulatedItems::change(const Json& items) {
    Json changed = Json::array();
    if (!items.is_array()) return changed;
    for (const Json& item : items) {
        const auto id = item.is_object() ? item.find("id") : item.end();
        if (!item.is_object() || id == item.end() || !id->is_number_integer()) continue;
        // An unknown id is passed over, not added.
        const auto found = states_.find(id->get<std::int64_t>());
        if (found == states_.end()) continue;
        Json& state = *found->second;
        // `load` fills `setup_` and `states_` together, so an item found above has its entry here.
        const Json& setup = setup_[found->first];
        bool differs = false;
        for (const auto& [key, value] : item.items()) {
            if (setup.contains(key)) continue;
            const auto old = state.find(key);
            // An equal value is no change, so an edit that repeats the current state reports
            // nothing.
            if (old != state.end() && *old == value) continue;
            state[key] = value;
            differs = true;
        }
        if (!differs) continue;
        // Called once per entry with its new keys in place, and before the copy below, so what the
        // kind then does to the state is reported with it.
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
        // Later layers win: the setup as loaded, then what the kind keeps now, then the state. A
        // key from `kept` thus replaces the value the item was loaded with.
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
