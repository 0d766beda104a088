#pragma once

#include "SimulatedKind.h"
#include "core/support/ClockTimer.h"

namespace halvoro::boardsim {

// The real number under `key`, or `fallback` when it is missing or no number.
double numberIn(const Json& object, const char* key, double fallback);

// A fan coil, air conditioner, thermostatic controller or multi-speed fan: "com" 1 and 2 set it
// whole. While it is on, the room ("env") moves a step toward the middle of its set point at
// every beat, and in its automatic mode the speed follows how far the room is from it; each beat
// is reported.
class SimulatedFanCoil final : public SimulatedKind {
public:
    static constexpr std::int64_t kBeatMs = 2000;
    static constexpr double kStep = 0.5;

    SimulatedFanCoil(Json& state, Clock& clock, Report report);

    bool apply(const Json& telegram) override;
    void changedAtBoard() override { runOrStop(); }

private:
    void runOrStop();
    void beat();

    Json& state_;
    Report report_;
    ClockTimer beat_;
};

// A temperature and humidity sensor: its readings wander a little at every beat, reported; "com"
// 1 and 3 keep the calibration offsets ("tempCal", "humCal"), which shift the readings.
class SimulatedThermostat final : public SimulatedKind {
public:
    static constexpr std::int64_t kBeatMs = 3000;

    SimulatedThermostat(Json& state, Clock& clock, Report report);

    bool apply(const Json& telegram) override;

private:
    void beat();

    Json& state_;
    Report report_;
    ClockTimer beat_;
    // The readings before calibration.
    double temp_;
    double hum_;
    int beats_ = 0;
};

// A temperature/humidity controller: "com" 1 sets it whole. While automatic control is on, the
// board switches the output to bring the measured value within its limits; the value follows the
// output at every beat, reported.
class SimulatedTHControl final : public SimulatedKind {
public:
    static constexpr std::int64_t kBeatMs = 2000;
    static constexpr double kStep = 0.3;

    SimulatedTHControl(Json& state, Clock& clock, Report report);

    bool apply(const Json& telegram) override;

private:
    void beat();
    void control();

    Json& state_;
    Report report_;
    ClockTimer beat_;
};

// An evaporative cooler: "com" 2 sets power, speed and pump; "com" 11 runs a status for its
// timer, then the next one (4 wets the pads with the pump alone, 5 runs slow, 6 fast).
class SimulatedWac final : public SimulatedKind {
public:
    SimulatedWac(Json& state, Clock& clock, Report report);

    bool apply(const Json& telegram) override;

private:
    void enter(std::int64_t status);

    Json& state_;
    Report report_;
    ClockTimer next_;
};

} // namespace halvoro::boardsim
