/*
 * Passes a report of motion on through reportPresence; a report with another "st", or none, has no
 * effect.
 */
#include "core/model/items/pirsensor/PirSensor.h"

#include "core/model/item/ItemKind.h"
#include "core/support/JsonRead.h"

namespace halvoro {

HALVORO_ITEM_KIND(pirSensor, PirSensor);

PirSensor::PirSensor(ItemRecord item) : Item(std::move(item)) {}

void PirSensor::onUpdateItem(const Json& json, const Command*) {
    // The sensor keeps nothing of the report, so repeated reports each call reportPresence again.
    if (json::isIntegerOne(json, "st")) reportPresence();
}

std::span<const std::string_view> PirSensor::messageKeys() const {
    static constexpr std::string_view keys[] = {"st"};
    return keys;
}

} // namespace halvoro
