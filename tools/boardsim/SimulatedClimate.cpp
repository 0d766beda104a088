/*
 * Plays climate devices by changing the item's JSON state in place, through the reference each
 * class was given. A telegram enters through apply(), which goes by "com" and returns false for
 * one the device does not handle. Between telegrams, timer callbacks move the readings or the
 * output on and then call the report callback if there is one. The state can hold missing or odd
 * values, so numbers are read from it with a fallback each time they are needed.
 */
#include "SimulatedClimate.h"

#include "core/support/JsonCodec.h"

#include <algorithm>
#include <cmath>

namespace halvoro::boardsim {
namespace {

constexpr int kSettings = 1;
constexpr int kSimulatedClimateOutput = 2;
constexpr int kHumidityCalibration = 3;
constexpr int kTimedOutput = 11;

// One decimal, as the boards report readings.
double tenths(double value) {
    return std::round(value * 10) / 10;
}

// A key that is already there wins, whatever its value, so an item's own settings survive.
void setDefaults(Json& state, const Json& defaults) {
    for (const auto& [key, value] : defaults.items())
        if (!state.contains(key)) state[key] = value;
}

// Values are copied unchecked and absent keys keep what they had, so a telegram may carry only
// some of them.
void copyKeys(Json& state, const Json& telegram, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (telegram.contains(key)) state[key] = telegram[key];
}

// `value` a step nearer `target`, not beyond it.
double toward(double value, double target, double step) {
    // The last step lands exactly on the target: with a step of 0.5, 23.7 goes to 23.5 and stays
    // there instead of swinging around it.
    if (std::abs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

} // namespace

double numberIn(const Json& object, const char* key, double fallback) {
    if (!object.is_object()) return fallback;
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : fallback;
}

SimulatedFanCoil::SimulatedFanCoil(Json& state, Clock& clock, Report report)
    : state_(state), report_(std::move(report)), beat_(clock) {
    setDefaults(state_, Json{{"st", 0},
                             {"mode", 1},
                             {"speed", 0},
                             {"maxSpeed", 5},
                             {"auto", 0},
                             {"valveMode", 0},
                             {"env", 27.5},
                             {"minTemp", 23},
                             {"maxTemp", 24}});
    // The item may already be on in the state it starts with, and then needs its beat without any
    // telegram.
    runOrStop();
}

bool SimulatedFanCoil::apply(const Json& telegram) {
    const std::int64_t com = integerIn(telegram, "com", -1);
    if (com != kSettings && com != kSimulatedClimateOutput) return false;
    copyKeys(state_, telegram, {"st", "mode", "speed", "minTemp", "maxTemp", "auto", "valveMode"});
    runOrStop();
    return true;
}

void SimulatedFanCoil::runOrStop() {
    if (integerIn(state_, "st", 0) != 1) {
        beat_.stop();
        return;
    }
    // A running beat is not started again, so telegrams arriving faster than the beat cannot keep
    // putting it off.
    if (!beat_.isActive()) beat_.start(kBeatMs, [this] { beat(); });
}

void SimulatedFanCoil::beat() {
    // Converted before halving to keep the half degree: 23 and 24 give 23.5.
    const double target =
        (double(integerIn(state_, "minTemp", 23)) + double(integerIn(state_, "maxTemp", 27))) / 2;
    const double env = numberIn(state_, "env", 25.0);
    // A heating unit does not cool the room, nor a cooling one heat it.
    const bool cooling = integerIn(state_, "mode", 0) == 1;
    const bool works = cooling ? env > target : env < target;
    if (works) state_["env"] = tenths(toward(env, target, kStep));
    if (integerIn(state_, "auto", 0) == 1) {
        // `env` is still the value from before this beat's step. At 27.5 with a target of 23.5 the
        // speed is 4; a distance of 8 would be cut to a "maxSpeed" of 5.
        const std::int64_t top = std::max<std::int64_t>(0, integerIn(state_, "maxSpeed", 5));
        state_["speed"] =
            works ? std::min<std::int64_t>(top, std::llround(std::abs(env - target))) : 0;
    }
    if (report_) report_();
}

SimulatedThermostat::SimulatedThermostat(Json& state, Clock& clock, Report report)
    : state_(state), report_(std::move(report)), beat_(clock), temp_(numberIn(state, "temp", 23.4)),
      hum_(numberIn(state, "hum", 41.0)) {
    setDefaults(state_, Json{{"valid", true}, {"tempCal", 0}, {"humCal", 0}});
    // The readings found in the state count as uncalibrated, so the offsets go on top: 23.4 with a
    // "tempCal" of 2 shows 25.4.
    state_["temp"] = tenths(temp_ + numberIn(state_, "tempCal", 0));
    state_["hum"] = tenths(hum_ + numberIn(state_, "humCal", 0));
    beat_.start(kBeatMs, [this] { beat(); });
}

bool SimulatedThermostat::apply(const Json& telegram) {
    const std::int64_t com = integerIn(telegram, "com", -1);
    if (com != kSettings && com != kHumidityCalibration) return false;
    // The board keeps whole offsets; a null one leaves the other as it is.
    for (const char* key : {"tempCal", "humCal"})
        if (const auto offset = telegram.find(key); offset != telegram.end() && offset->is_number())
            state_[key] = std::llround(offset->get<double>());
    // Worked out from the uncalibrated reading, so a new offset replaces the old one instead of
    // adding to it. The swing is left out until the next beat.
    state_["temp"] = tenths(temp_ + numberIn(state_, "tempCal", 0));
    state_["hum"] = tenths(hum_ + numberIn(state_, "humCal", 0));
    return true;
}

void SimulatedThermostat::beat() {
    // A slow swing of a few tenths, as a room's air does.
    ++beats_;
    // The swing is added to the fixed base, so the readings never drift away. On the first beat it
    // is about 0.64, which takes 23.4 to 23.7 and 41.0 to 42.0.
    const double swing = std::sin(beats_ * 0.7);
    state_["temp"] = tenths(temp_ + 0.4 * swing + numberIn(state_, "tempCal", 0));
    state_["hum"] = tenths(hum_ + 1.5 * swing + numberIn(state_, "humCal", 0));
    if (report_) report_();
}

SimulatedTHControl::SimulatedTHControl(Json& state, Clock& clock, Report report)
    : state_(state), report_(std::move(report)), beat_(clock) {
    setDefaults(state_, Json{{"st", 0},
                             {"isEnable", 1},
                             {"minValue", 22.0},
                             {"maxValue", 25.0},
                             {"tolerance", 0.5},
                             {"env", 26.2}});
    beat_.start(kBeatMs, [this] { beat(); });
}

bool SimulatedTHControl::apply(const Json& telegram) {
    if (integerIn(telegram, "com", -1) != kSettings) return false;
    copyKeys(state_, telegram, {"st", "isEnable", "minValue", "maxValue", "tolerance"});
    // Runs after the copy, so automatic control has the last word: an "st" of 0 sent while the
    // value is above the upper threshold is turned back to 1 at once.
    control();
    return true;
}

// The tolerance is split around "maxValue" to keep the output from flickering: with 25 and 0.5 it
// goes on above 25.25 and off below 24.75, and in between "st" stays as it was. With automatic
// control off, "st" is left to the telegrams.
void SimulatedTHControl::control() {
    if (integerIn(state_, "isEnable", 0) != 1) return;
    const double env = numberIn(state_, "env", 25.0);
    const double tolerance = numberIn(state_, "tolerance", 0.5);
    // The output brings the value down: on above the upper limit, off once below it.
    if (env > numberIn(state_, "maxValue", 27.0) + tolerance / 2)
        state_["st"] = 1;
    else if (env < numberIn(state_, "maxValue", 27.0) - tolerance / 2)
        state_["st"] = 0;
}

void SimulatedTHControl::beat() {
    control();
    const double env = numberIn(state_, "env", 25.0);
    // Working, the output lowers the value; idle, the room warms again.
    const bool working = integerIn(state_, "st", 0) == 1;
    // Cooling takes off 0.3 a beat, while warming adds half of that, before rounding.
    state_["env"] = tenths(env + (working ? -kStep : kStep / 2));
    if (report_) report_();
}

SimulatedWac::SimulatedWac(Json& state, Clock& clock, Report report)
    : state_(state), report_(std::move(report)), next_(clock) {
    setDefaults(state_, Json{{"st", 0}, {"speed", 0}, {"pump", 0}});
}

bool SimulatedWac::apply(const Json& telegram) {
    switch (integerIn(telegram, "com", -1)) {
    case kSimulatedClimateOutput:
        // A direct setting cancels the pending status, which would otherwise overwrite it later.
        next_.stop();
        copyKeys(state_, telegram, {"st", "speed", "pump"});
        return true;
    case kTimedOutput: {
        enter(integerIn(telegram, "status", 0));
        const std::int64_t following = integerIn(telegram, "nextStatus", 0);
        next_.start(std::max<std::int64_t>(1, timerMs(integerIn(telegram, "timer", 0))),
                    [this, following] {
                        // The timer is stopped at its first firing, as the next status is to be
                        // entered once.
                        next_.stop();
                        enter(following);
                        if (report_) report_();
                    });
        return true;
    }
    default:
        return false;
    }
}

// Wetting leaves "speed" as it was, and a status other than these three changes nothing.
void SimulatedWac::enter(std::int64_t status) {
    constexpr std::int64_t kWetting = 4, kSlow = 5, kFast = 6;
    if (status == kWetting) state_.update(Json{{"st", 0}, {"pump", 1}});
    if (status == kSlow) state_.update(Json{{"st", 1}, {"pump", 1}, {"speed", 0}});
    if (status == kFast) state_.update(Json{{"st", 1}, {"pump", 1}, {"speed", 1}});
}

} // namespace halvoro::boardsim
