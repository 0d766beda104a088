#include "core/model/items/key/HvKey.h"

#include "core/model/building/Building.h"
#include "core/model/items/wac/Wac.h"
#include "core/support/JsonRead.h"

#include <stdexcept>

namespace halvoro {

HvKey::HvKey(const Item& item) : Item(item) {}

JsonValue HvKey::generateOptions() {
    if (!hasOptions()) return Json::object();
    const Json keyItemId = optionOrNull("key_item_id");
    const Building* building = getBuilding();
    const auto target = building && keyItemId.is_number_integer()
                            ? building->findItem(keyItemId.get<std::int64_t>())
                            : nullptr;
    if (!target) throw std::runtime_error("key " + std::to_string(id) + " drives no item");
    Json record = Json::object();
    record["id"] = keyItemId;
    if (dynamic_cast<const Wac*>(target.get())) {
        const auto channelOr = [this](std::string_view key, std::int64_t offset) {
            const Json value = optionOrNull(key);
            return value.is_null() ? Json(on + offset) : value;
        };
        record["key_type"] = "cooler";
        record["fast"] = channelOr("cooler_fast", 1);
        record["pump"] = channelOr("cooler_pump", 2);
    } else {
        record["key_type"] = optionOrNull("key_type");
    }
    return record;
}

} // namespace halvoro
