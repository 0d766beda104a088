/*
 * Builds the text of an account in JSON, the same for the same item count. accountRecord makes the
 * lists first and then nests them into the building and the account. The parts refer to one
 * another by id alone, so the ranges used in separate loops have to agree: item types from 1 in
 * the order of typedKinds, regions 1 to kRegions, devices 100 to 103.
 */
#pragma once

// The account record the benchmarks load: one building whose items cycle through every typed
// kind on four boards, a member who sees half the regions, and the catalogues they refer to.
#include "core/support/JsonCodec.h"

#include <sstream>
#include <string>
#include <vector>

namespace halvoro::bench {

// Sets the regions made, the spread of the items over them and the member's share alike.
inline constexpr int kRegions = 50;

// Every kind that builds a typed item.
inline std::vector<std::string> typedKinds() {
    // The literals join into one string, so each line but the last needs its closing space, or two
    // names would fuse into one. The order fixes the item type ids: swLight is 1, dimLight 2.
    std::istringstream names(
        "swLight dimLight rgbLight wac doorLock input key pirSensor power outlet audioPower "
        "musicPlayer speaker fan fireDetector stair multiSpeedFan security gsmModule door "
        "universalRfRemote curtain universalIrRemote touchKey hubSwitch pixel thermostat newLight "
        "airConditioner thControl luxMeter rangeMeter coolerKey multimeter touchPanel fanCoil "
        "thermostaticController thermostatPanel ats wirelessSensor voiceRecorder levelMeter "
        "tracker powerSensor co2Sensor tvocSensor coSensor methaneSensor lpgSensor");
    std::vector<std::string> kinds;
    // Extraction fails at the end of the text, which ends the loop.
    for (std::string name; names >> name;)
        kinds.push_back(name);
    return kinds;
}

// One building whose items cycle through every typed kind, a member who sees half the regions,
// and the catalogues they refer to.
inline std::string accountRecord(int itemCount) {
    const auto kinds = typedKinds();
    Json itemTypes = Json::array();
    // The id counts from 1, while dt and ot count from 0.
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
    // With 49 kinds and 50 regions, item 49 is of type 1 in region 50, and item 50 of type 2 in
    // region 1, so the pairing shifts from round to round. A count of 0 leaves the list empty.
    for (int i = 0; i < itemCount; ++i)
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
    // These four ids are the ones that 100 + i % 4 gives the items; change both together.
    for (int d = 0; d < 4; ++d)
        devices.push_back({{"id", 100 + d},
                           {"uid", "HBR-00000000000000000000" + std::to_string(d)},
                           {"address", 4353 + d},
                           {"version_id", 1}});
    Json memberRegions = Json::array();
    // Takes the odd ids 1, 3, up to 49: 25 of the 50 regions.
    for (int r = 1; r <= kRegions; r += 2)
        memberRegions.push_back(r);
    // Id 7 is also the account's own id below, whereas the building's user_id is 99.
    const Json member = {
        {"id", 7}, {"building_user_id", 70}, {"scene", 1}, {"regions", memberRegions}};
    const Json building = {
        {"id", 10},           {"version", 1},
        {"user_id", 99},      {"device_id", 100},
        {"name", "Tower"},    {"users", Json::array({member})},
        {"items", items},     {"floors", Json::array({{{"id", 1}, {"building_id", 10}}})},
        {"regions", regions}, {"devices", devices}};
    // Its id is the version_id that the devices carry.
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

} // namespace halvoro::bench
