// Loading an account record of 10,000 items, against a plain parse of the same bytes.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/services/Auth.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using halvoro::Json;

constexpr int kItems = 10000;
constexpr int kRegions = 50;

const std::vector<std::string> kKinds = {"swLight",
                                         "dimLight",
                                         "rgbLight",
                                         "wac",
                                         "doorLock",
                                         "input",
                                         "key",
                                         "pirSensor",
                                         "power",
                                         "outlet",
                                         "audioPower",
                                         "musicPlayer",
                                         "speaker",
                                         "fan",
                                         "fireDetector",
                                         "stair",
                                         "multiSpeedFan",
                                         "security",
                                         "gsmModule",
                                         "door",
                                         "universalRfRemote",
                                         "curtain",
                                         "universalIrRemote",
                                         "touchKey",
                                         "hubSwitch",
                                         "pixel",
                                         "thermostat",
                                         "newLight",
                                         "airConditioner",
                                         "thControl",
                                         "luxMeter",
                                         "rangeMeter",
                                         "coolerKey",
                                         "multimeter",
                                         "touchPanel",
                                         "fanCoil",
                                         "thermostaticController",
                                         "thermostatPanel",
                                         "ats",
                                         "wirelessSensor",
                                         "voiceRecorder",
                                         "levelMeter",
                                         "tracker",
                                         "powerSensor",
                                         "co2Sensor",
                                         "tvocSensor",
                                         "coSensor",
                                         "methaneSensor",
                                         "lpgSensor"};

// One building whose items cycle through every typed kind, a member who sees half the regions,
// and the catalogues they refer to.
std::string accountRecord() {
    Json itemTypes = Json::array();
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        itemTypes.push_back({{"id", i + 1},
                             {"name", kKinds[i]},
                             {"persian_name", kKinds[i]},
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
                         {"item_type_id", i % static_cast<int>(kKinds.size()) + 1},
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
    const Json building = {
        {"id", 10},
        {"version", 1},
        {"user_id", 99},
        {"device_id", 100},
        {"name", "Tower"},
        {"users",
         {{{"id", 7}, {"building_user_id", 70}, {"scene", 1}, {"regions", memberRegions}}}},
        {"items", items},
        {"floors", {{{"id", 1}, {"building_id", 10}, {"name", "Ground"}}}},
        {"regions", regions},
        {"devices", devices}};
    const Json account = {
        {"token", ""},
        {"name", "Member"},
        {"mobile", "09120000000"},
        {"id", 7},
        {"buildings", {building}},
        {"itemTypes", itemTypes},
        {"versions",
         {{{"id", 1}, {"persian_name", "p"}, {"type_name", "HBR"}, {"communication_mode", "ip"}}}}};
    return account.dump();
}

const std::string& bytes() {
    static const std::string record = accountRecord();
    return record;
}

void BM_PlainParse(benchmark::State& state) {
    for (auto _ : state) {
        Json parsed = Json::parse(bytes());
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);

void BM_LoadAccount(benchmark::State& state) {
    std::size_t items = 0;
    for (auto _ : state) {
        const auto user = halvoro::User::fromJson(Json::parse(bytes()));
        halvoro::auth().user = user;
        for (const auto& building : user->buildings)
            for (int type = 0; type <= static_cast<int>(halvoro::AccessTypes::Music); ++type)
                benchmark::DoNotOptimize(
                    building->checkAccess(static_cast<halvoro::AccessTypes>(type)));
        items = user->buildings[0]->items.size();
        halvoro::auth().user.reset();
    }
    state.counters["items"] = static_cast<double>(items);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
}
BENCHMARK(BM_LoadAccount)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
