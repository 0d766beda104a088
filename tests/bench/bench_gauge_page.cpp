// The building page of a building of gauges and meters: multimeter gauges, tank level meters,
// light meter dials, distance meters and thermostats in turn, N of them in 50 regions, while the
// simulated board reports 1,000 new readings a second over loopback UDP for 10 s, at 100 and at
// 1,000 items. The event loop must not stall longer than a frame (16 ms) and each tile's picture
// may be painted at most once a frame. Read the medians of three repetitions.
//
// BM_LiveGauges: the board keeps the items' states and reports the stream alone.
// BM_LiveGaugesOfPlayingBoard: the board also plays each kind, whose own readings wander on
// their timers: about 0.6 more reports an item a second, every meter of a kind reporting at the
// same instant (the simulated board started them together), in the client's thread.
#include "LiveBuildingPage.h"
#include "WidgetBench.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace halvoro;

namespace {

// A reading of one decimal.
double tenths(double value) {
    return std::round(value * 10) / 10;
}

// The board's entry of an item of `kind`: the kind it plays, or its state alone.
Json entry(const char* kind, bool played) {
    return played ? Json{{"kind", kind}} : Json::object();
}

bench::CrowdedBuilding gauges(int items, bool played) {
    return {items,
            {{ItemTypes::multimeter, entry("multimeter", played),
              [](std::int64_t round) {
                  return Json{{"val", tenths(200.3 + double(round % 40))}};
              }},
             {ItemTypes::levelMeter, entry("levelMeter", played),
              [](std::int64_t round) {
                  return Json{{"level", (round * 7) % 101}};
              }},
             {ItemTypes::luxMeter, entry("luxMeter", played),
              [](std::int64_t round) {
                  return Json{{"lux", tenths(100.3 + 10.0 * double(round % 50))}};
              }},
             {ItemTypes::rangeMeter, entry("rangeMeter", played),
              [](std::int64_t round) {
                  return Json{{"distance", 50 + (round * 3) % 200}};
              }},
             {ItemTypes::thermostat, entry("thermostat", played), [](std::int64_t round) {
                  return Json{{"temp", tenths(18.3 + 0.5 * double(round % 20))},
                              {"hum", tenths(35.1 + double(round % 30))}};
              }}}};
}

void BM_LiveGauges(benchmark::State& state) {
    bench::measureLiveReports(state, gauges(int(state.range(0)), false));
}
BENCHMARK(BM_LiveGauges)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kSecond);

void BM_LiveGaugesOfPlayingBoard(benchmark::State& state) {
    bench::measureLiveReports(state, gauges(int(state.range(0)), true));
}
BENCHMARK(BM_LiveGaugesOfPlayingBoard)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWidgets(argc, argv);
}
