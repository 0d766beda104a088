// Loading an account record of 10,000 items against a plain parse of the same bytes, with the
// allocations and the peak of live heap bytes of each.
#include "BenchAccount.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/support/JsonCodec.h"
#include "testkit/TestApp.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <sstream>
#include <string>
#include <vector>

// The C++ heap: allocations, and the bytes live now and at most since the last reset. Counted
// only in the one untimed run that measures memory, so that counting does not skew the timings.
namespace heap {
bool counting = false;
std::size_t allocations = 0;
std::size_t liveBytes = 0;
std::size_t peakBytes = 0;
} // namespace heap

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    if (!heap::counting) return block;
    ++heap::allocations;
    heap::liveBytes += malloc_usable_size(block);
    if (heap::liveBytes > heap::peakBytes) heap::peakBytes = heap::liveBytes;
    return block;
}

void operator delete(void* block) noexcept {
    if (!block) return;
    if (heap::counting) heap::liveBytes -= std::min(heap::liveBytes, malloc_usable_size(block));
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

using halvoro::Json;

constexpr int kItems = 10000;

const std::string& bytes() {
    static const std::string record = halvoro::bench::accountRecord(kItems);
    return record;
}

// Runs `work` once, untimed, counting its allocations and the peak of its live heap bytes.
template <typename Work> void reportHeap(benchmark::State& state, Work work) {
    heap::allocations = 0;
    heap::liveBytes = 0;
    heap::peakBytes = 0;
    heap::counting = true;
    work();
    heap::counting = false;
    state.counters["allocs"] = static_cast<double>(heap::allocations);
    state.counters["peakMiB"] = static_cast<double>(heap::peakBytes) / (1 << 20);
}

void BM_PlainParse(benchmark::State& state) {
    const auto parse = [] {
        Json parsed = halvoro::parseJson(bytes());
        benchmark::DoNotOptimize(parsed);
    };
    bytes();
    reportHeap(state, parse);
    for (auto _ : state)
        parse();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);

// Parse, typed items, allowed regions and every feature's access flag. The record is dropped
// inside the timing, as the plain parse drops its document: pausing the timer around it would
// leave the allocator in a state no real load meets.
void BM_LoadAccount(benchmark::State& state) {
    std::size_t items = 0;
    halvoro::test::TestApp app;
    const auto load = [&items, &app] {
        const auto user = app.signIn(halvoro::parseJson(bytes()));
        for (const auto& building : user->buildings)
            for (int type = 0; type <= static_cast<int>(halvoro::AccessTypes::Music); ++type)
                benchmark::DoNotOptimize(
                    building->checkAccess(static_cast<halvoro::AccessTypes>(type)));
        items = user->buildings[0]->items().size();
        app.auth().logout();
    };
    bytes();
    reportHeap(state, load);
    for (auto _ : state)
        load();
    state.counters["items"] = static_cast<double>(items);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
}
BENCHMARK(BM_LoadAccount)->Unit(benchmark::kMillisecond);

// The two side by side, alternating in every iteration so that both meet the same machine
// state: on a shared machine the speed drifts between benchmarks run one after the other.
void BM_LoadOverPlainParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration parseTime{};
    Clock::duration loadTime{};
    halvoro::test::TestApp app;
    bytes();
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            Json parsed = halvoro::parseJson(bytes());
            benchmark::DoNotOptimize(parsed);
        }
        const auto parsed = Clock::now();
        {
            const auto user = app.signIn(halvoro::parseJson(bytes()));
            for (const auto& building : user->buildings)
                for (int type = 0; type <= static_cast<int>(halvoro::AccessTypes::Music); ++type)
                    benchmark::DoNotOptimize(
                        building->checkAccess(static_cast<halvoro::AccessTypes>(type)));
            app.auth().logout();
        }
        parseTime += parsed - start;
        loadTime += Clock::now() - parsed;
    }
    const auto ms = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["parseMs"] = ms(parseTime);
    state.counters["loadMs"] = ms(loadTime);
    state.counters["ratio"] = ms(loadTime) / ms(parseTime);
}
BENCHMARK(BM_LoadOverPlainParse)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Forty loads in a row in one application, as a long session re-synchronises: a load must leave
// nothing behind (a timer, a pending event) that makes the next one slower. Reports the median
// of the last ten over the median of the first ten.
void BM_RepeatedLoads(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kLoads = 40;
    constexpr int kWindow = 10;
    halvoro::test::TestApp app;
    bytes();
    double drift = 0;
    for (auto _ : state) {
        std::vector<double> ms;
        for (int n = 0; n < kLoads; ++n) {
            const auto start = Clock::now();
            const auto user = app.signIn(halvoro::parseJson(bytes()));
            benchmark::DoNotOptimize(user->buildings.size());
            app.auth().logout();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        const auto median = [](std::vector<double> window) {
            std::nth_element(window.begin(), window.begin() + kWindow / 2, window.end());
            return window[kWindow / 2];
        };
        const double first = median({ms.begin(), ms.begin() + kWindow});
        const double last = median({ms.end() - kWindow, ms.end()});
        state.counters["firstMs"] = first;
        state.counters["lastMs"] = last;
        drift = last / first;
    }
    state.counters["lastOverFirst"] = drift;
}
BENCHMARK(BM_RepeatedLoads)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
