/*
 * Builds the account JSON that the item worlds sign in, and looks up the building and boards of
 * the user held in `user_`. The lookups dereference what they find without a check, so a derived
 * class must set `user_` first, and ids 100 and 101 must stay the same in the JSON and the
 * lookups.
 */
#include "testkit/AccountWorld.h"

#include "core/model/User.h"
#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/support/JsonCodec.h"

namespace halvoro::test {

Json itemWorldAccount(const Json& items) {

    const ItemFixtureIds ids;
    Json layout = {{"id", ids.touchKeyTypeId}, {"touch_key_group_id", 9}, {"name", "TK8"}};
    const int codes[8] = {1, 2, 1, 0, 0, 0, 0, 0};
    // Key names count from 1 while the array counts from 0: `codes[1]` becomes "key_2" with value
    // 2, and "key_4" to "key_8" get 0.
    for (int key = 0; key < 8; ++key)
        layout["key_" + std::to_string(key + 1)] = codes[key];
    Json building = {
        {"id", ids.buildingId},
        {"name", "Villa"},
        {"user_id", ids.memberId},
        {"device_id", ids.deviceId},
        {"devices",
         Json::array(
             {Json{{"id", 100}, {"uid", "HV-MAIN-1"}, {"address", 0x1101}, {"version_id", 40}},
              Json{{"id", 101},
                   {"uid", "HV-CMB01-1"},
                   {"address", 0x1103},
                   {"version_id", 41},
                   {"version_default_id", 7}}})},
        {"regions",
         Json::array({Json{{"id", ids.regionId}, {"name", "Hall"}, {"x", 0}, {"y", 0}}})},
        {"users", Json::array({Json{{"id", ids.memberId}, {"mobile", ids.memberMobile}}})},
        {"items", items}};
    // Records refer to each other by id, so change both ends together: the boards' "version_id" 40
    // and 41 match entries in "versions", and "version_default_id" 7 matches the entry titled
    // "TK8", which is also the layout's name.
    return {{"id", ids.memberId},
            {"mobile", ids.memberMobile},
            {"buildings", Json::array({building})},
            {"itemTypes", itemTypeRecords(ids)},
            {"touchKeyTypes", Json::array({layout})},
            {"versions", Json::array({Json{{"id", 40},
                                           {"persian_name", "Main"},
                                           {"type_name", "HV-MAIN"},
                                           {"communication_mode", "ip"}},
                                      Json{{"id", 41},
                                           {"persian_name", "Combo"},
                                           {"type_name", "HV-CMB01"},
                                           {"communication_mode", "modbus"}}})},
            {"versionDefaults", Json::array({Json{{"id", 7}, {"title", "TK8"}}})}};
}

Building& AccountWorld::building() {
    return *user_->buildings.at(0);
}

KnxDevice& AccountWorld::mainBoard() {
    return *findBoard(building(), 100);
}

KnxDevice& AccountWorld::otherBoard() {
    return *findBoard(building(), 101);
}

} // namespace halvoro::test
