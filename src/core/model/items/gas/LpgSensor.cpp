/*
 * Supplies the LPG label, unit and card colour; its chart limit of 0 makes logTags() return no
 * column.
 */
#include "core/model/items/gas/LpgSensor.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(lpgSensor, LpgSensor);
namespace {
constexpr GasSensorKind kLpgKind{"LPG", " ppm", Color::fromArgb(0xFF607D8B), 0};
}

LpgSensor::LpgSensor(ItemRecord item) : GasSensor(std::move(item), kLpgKind) {}

} // namespace halvoro
