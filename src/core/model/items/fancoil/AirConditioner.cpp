/*
 * Adds a minimum speed to the shared unit model, read once at construction; without options it
 * stays 0.
 */
#include "core/model/items/fancoil/AirConditioner.h"

#include "core/model/item/ItemKind.h"
#include "core/support/JsonRead.h"

namespace halvoro {

HALVORO_ITEM_KIND(airConditioner, AirConditioner);

AirConditioner::AirConditioner(ItemRecord item) : FanCoilCommonInterface(std::move(item)) {
    if (hasOptions()) minSpeed = json::integer(*options, "min_speed");
}

} // namespace halvoro
