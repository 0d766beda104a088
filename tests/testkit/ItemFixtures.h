#pragma once

#include "core/model/item/ItemTypes.h"
#include "core/support/Json.h"

#include <cstdint>
#include <string>

namespace halvoro::test {

// The ids that item records of every kind refer to.
struct ItemFixtureIds {
    // The item of kind index k has the id firstItemId + k.
    std::int64_t firstItemId = 1000;
    // The catalogue entry of kind index k has the id firstItemTypeId + k.
    std::int64_t firstItemTypeId = 1;
    std::int64_t buildingId = 10;
    std::int64_t regionId = 11;
    // The board every item is on.
    std::int64_t deviceId = 100;
    // The building member who administers the alarm panel, and the mobile that keys its code.
    std::int64_t memberId = 1;
    std::string memberMobile = "09120000001";
    // The touch-key layout the touch-key panel names.
    std::int64_t touchKeyTypeId = 3;
};

std::int64_t itemIdOf(ItemTypes kind, const ItemFixtureIds& ids = {});
// Options with which the kind's constructor and board database record succeed; null for the
// kinds that take none.
Json validOptionsFor(ItemTypes kind, const ItemFixtureIds& ids = {});
// One minimal item record per kind, in `ItemTypes` order, each with valid options.
Json itemRecordsOfEveryKind(const ItemFixtureIds& ids = {});
// The item kind catalogue: one entry per kind, "dt" the index and "ot" 100 + the index.
Json itemTypeRecords(const ItemFixtureIds& ids = {});
// An alarm panel code enciphered as the server stores it for a member with `mobile`.
std::string panelCodeFor(const std::string& code, const std::string& mobile);

} // namespace halvoro::test
