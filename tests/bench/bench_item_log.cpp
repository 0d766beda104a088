// An item's log messages from its board, the 60th against the first of the same size: what a
// message costs once the log holds the 59 before it. A dimmer's log takes the entries; an alarm
// panel's also writes each entry's sentence. With 200 entries a message the 60th runs past the
// 10,000 entries a log keeps, so the earliest go as well.
#include "BenchLoop.h"
#include "core/model/items/dimmer/Dimmer.h"
#include "core/model/items/security/Security.h"
#include "testkit/RecordWorld.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace halvoro;

constexpr int kMessages = 60;

// `kMessages` log messages of `entries` entries each, the times running on: a dimmer's level or
// the panel armed by a remote.
std::vector<Json> logMessages(int entries, bool alarm) {
    std::vector<Json> messages;
    int t = 1'700'000'000;
    for (int m = 0; m < kMessages; ++m) {
        Json list = Json::array();
        for (int e = 0; e < entries; ++e, ++t)
            list.push_back(alarm ? Json{{"t", t}, {"log", 5}, {"id", 12}, {"status", 1}}
                                 : Json{{"t", t}, {"st", 1}, {"br", t % 100}});
        messages.push_back(Json{{"com", 19}, {"append", true}, {"log", std::move(list)}});
    }
    return messages;
}

void BM_LogMessageSixtiethOverFirst(benchmark::State& state) {
    const int entries = int(state.range(0));
    const bool alarm = state.range(1) == 1;
    const std::vector<Json> messages = logMessages(entries, alarm);
    using Clock = std::chrono::steady_clock;
    Clock::duration firstTime{};
    Clock::duration sixtiethTime{};
    for (auto _ : state) {
        test::RecordWorld world;
        const std::shared_ptr<Item> item =
            alarm ? std::shared_ptr<Item>(world.item<Security>(ItemTypes::security))
                  : std::shared_ptr<Item>(world.item<Dimmer>(ItemTypes::dimLight));
        for (int m = 0; m < kMessages; ++m) {
            const auto start = Clock::now();
            item->onUpdateItem(messages[std::size_t(m)]);
            const auto took = Clock::now() - start;
            if (m == 0) firstTime += took;
            if (m == kMessages - 1) sixtiethTime += took;
        }
        if (item->logs.empty() || item->logs.size() > ItemLog::kMaxEntries)
            return state.SkipWithError("the log was not kept");
        if (alarm && !item->logs[item->logs.size() - 1].contains("value"))
            return state.SkipWithError("the panel's last entry has no sentence");
    }
    const auto us = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               double(state.iterations());
    };
    state.counters["firstUs"] = us(firstTime);
    state.counters["sixtiethUs"] = us(sixtiethTime);
    state.counters["ratio"] = us(sixtiethTime) / us(firstTime);
}
BENCHMARK(BM_LogMessageSixtiethOverFirst)
    ->ArgNames({"entries", "alarm"})
    ->ArgsProduct({{10, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return halvoro::bench::runOnEventLoop(argc, argv);
}
