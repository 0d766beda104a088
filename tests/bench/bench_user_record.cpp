// Loading an account record of 10,000 items against a plain parse of the same bytes, with the
// allocations and the peak of live heap bytes of each.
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
constexpr int kRegions = 50;

// Every kind that builds a typed item.
std::vector<std::string> typedKinds() {
    std::istringstream names(
        "swLight dimLight rgbLight wac doorLock input key pirSensor power outlet audioPower "
        "musicPlayer speaker fan fireDetector stair multiSpeedFan security gsmModule door "
        "universalRfRemote curtain universalIrRemote touchKey hubSwitch pixel thermostat newLight "
        "airConditioner thControl luxMeter rangeMeter coolerKey multimeter touchPanel fanCoil "
        "thermostaticController thermostatPanel ats wirelessSensor voiceRecorder levelMeter "
        "tracker powerSensor co2Sensor tvocSensor coSensor methaneSensor lpgSensor");
    std::vector<std::string> kinds;
    for (std::string name; names >> name;)
        kinds.push_back(name);
    return kinds;
}

// One building whose items cycle through every typed kind, a member who sees half the regions,
// and the catalogues they refer to.
std::string accountRecord() {
    const auto kinds = typedKinds();
    Json itemTypes = Json::array();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        itemTypes.push_back({{"id", i + 1},
                             {"name", kinds[i]},
                             {"persian_name", kinds[i]},
                             {"dt", i},
                             {"ot", i},
                             {"log", 1}});
    Json regions = Json::array();
    for (int r = 0; r < kRegions; ++r)
        regions.push_back({{"id", r + 1},
                           {"floor_id", 1},
                           {"name", "Region " + std::to_string(r)},
                           {"x", 0.5},
                           {"y", 0.5},
                           {"checked", false}});
    Json items = Json::array();
    for (int i = 0; i < kItems; ++i)
        items.push_back({{"id", 100000 + i},
                         {"item_type_id", i % static_cast<int>(kinds.size()) + 1},
                         {"building_id", 10},
                         {"region_id", i % kRegions + 1},
                         {"on", i % 16},
                         {"v", 0},
                         {"device_id", 100 + i % 4},
                         {"name", "Item " + std::to_string(i)},
                         {"log", 0},
                         {"options", Json::object()}});
    Json devices = Json::array();
    for (int d = 0; d < 4; ++d)
        devices.push_back({{"id", 100 + d},
                           {"uid", "HBR-00000000000000000000" + std::to_string(d)},
                           {"address", 4353 + d},
                           {"version_id", 1}});
    Json memberRegions = Json::array();
    for (int r = 1; r <= kRegions; r += 2)
        memberRegions.push_back(r);
    const Json member = {
        {"id", 7}, {"building_user_id", 70}, {"scene", 1}, {"regions", memberRegions}};
    const Json building = {
        {"id", 10},           {"version", 1},
        {"user_id", 99},      {"device_id", 100},
        {"name", "Tower"},    {"users", Json::array({member})},
        {"items", items},     {"floors", Json::array({{{"id", 1}, {"building_id", 10}}})},
        {"regions", regions}, {"devices", devices}};
    const Json version = {
        {"id", 1}, {"persian_name", "p"}, {"type_name", "HBR"}, {"communication_mode", "ip"}};
    const Json account = {{"token", ""},
                          {"name", "Member"},
                          {"mobile", "09120000000"},
                          {"id", 7},
                          {"buildings", Json::array({building})},
                          {"itemTypes", itemTypes},
                          {"versions", Json::array({version})}};
    return account.dump();
}

const std::string& bytes() {
    static const std::string record = accountRecord();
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
        items = user->buildings[0]->items.size();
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
BENCHMARK(BM_LoadOverPlainParse)->Unit(benchmark::kMillisecond);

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
