#pragma once

#include "core/support/JsonCodec.h"
#include "testkit/ItemFixtures.h"

#include <cstdint>
#include <string>

namespace halvoro::test {

// The rows of a light's settings dialog: the sensor page's, then the key page's.
enum LightSettingsRow { ConnectedRow, SensorRow, TimeoutRow, AbsenceRow, PresenceRow, KeyRow };

// The account a light kind's screen tests work: every kind's item with two more lights of
// `kind` (`kSecond`, `kThird`) and a group "Hall lights" of the three, mastered by the second.
struct LightGroupAccount {
    static constexpr std::int64_t kGroup = 70;
    static constexpr std::int64_t kSecond = 5001;
    static constexpr std::int64_t kThird = 5002;

    // `bare` keeps only the lights: the building has no sensor, key or input.
    static Json items(ItemTypes kind, bool bare = false) {
        Json items = itemRecordsOfEveryKind();
        Json light;
        for (const Json& item : items)
            if (item["id"] == itemIdOf(kind)) light = item;
        if (bare) items = Json::array({light});
        for (const std::int64_t id : {kSecond, kThird}) {
            Json more = light;
            more["id"] = id;
            more["name"] = "Light " + std::to_string(id);
            items.push_back(more);
        }
        return items;
    }
    static void addGroup(Json& account, ItemTypes kind) {
        Json& building = account["buildings"][0];
        building["itemGroups"] = Json::array({Json{{"id", kGroup},
                                                   {"name", "Hall lights"},
                                                   {"region_id", 11},
                                                   {"master_item_id", kSecond}}});
        building["itemGroupItems"] = Json::array();
        int membership = 700;
        for (const std::int64_t id : {itemIdOf(kind), kSecond, kThird})
            building["itemGroupItems"].push_back(Json{{"id", membership++},
                                                      {"item_group_id", kGroup},
                                                      {"item_id", id},
                                                      {"is_visible", 1}});
    }
};

} // namespace halvoro::test
