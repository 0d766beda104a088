/*
 * Drives a simulated car round a square, writing one position to "data" per step(). The timer
 * counts up serial_, and the position follows from serial_ and the start point alone, so each lap
 * repeats the same places.
 */
#include "SimulatedTracker.h"

#include "SimulatedClimate.h"
#include "core/support/JsonCodec.h"

#include <algorithm>
#include <cmath>

namespace halvoro::boardsim {
namespace {
// About 330 m a side.
constexpr double kSide = 0.003;
constexpr int kParked = 3;

} // namespace

SimulatedTracker::SimulatedTracker(Json& state, Clock& clock, Report report)
    : state_(state), report_(std::move(report)), ticks_(clock),
      startLat_(numberIn(state, "lat", 35.7006)), startLng_(numberIn(state, "lng", 51.3912)) {
    const std::int64_t stepMs = std::max<std::int64_t>(integerIn(state_, "stepMs", kStepMs), 10);
    // The start and interval have been read by now; they are removed because the state reports
    // places under "data".
    state_.erase("lat");
    state_.erase("lng");
    state_.erase("stepMs");
    // Gives the state a place before the first tick, without a report.
    step();
    ticks_.start(stepMs, [this] {
        step();
        if (report_) report_();
    });
}

void SimulatedTracker::step() {
    ++serial_;
    const int lapStep = int(serial_ % kLap);
    const bool parked = lapStep < kParked;
    // Round the block's four sides, a quarter of the driving steps each.
    const int driving = kLap - kParked;
    // Of 24 steps, 0 to 2 are parked and 21 drive. Step 12 gives 9 / 21 * 4 = 1.71: side 1, 71%
    // along. The largest value is 3.81, so side + 1 stays within the five corners, the last of
    // which closes the square.
    const double along = parked ? 0 : double(lapStep - kParked) / driving * 4;
    const int side = int(along);
    const double part = along - side;
    const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const double north = corners[side][0] + (corners[side + 1][0] - corners[side][0]) * part;
    const double east = corners[side][1] + (corners[side + 1][1] - corners[side][1]) * part;
    const double lat = std::round((startLat_ + north * kSide) * 1e6) / 1e6;
    const double lng = std::round((startLng_ + east * kSide) * 1e6) / 1e6;
    state_["data"] = Json{{"srl", serial_},
                          {"lat", lat},
                          {"lng", lng},
                          {"speed", parked ? 0 : 25 + int(serial_ * 7 % 20)},
                          {"sleep", parked ? 1 : 0}};
}

} // namespace halvoro::boardsim
