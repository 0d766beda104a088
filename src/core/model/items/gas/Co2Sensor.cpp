/*
 * Supplies the CO2 label, unit, card colour and a log chart ending at 5500 to the shared gas
 * sensor.
 */
#include "core/model/items/gas/Co2Sensor.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(co2Sensor, Co2Sensor);
namespace {
constexpr GasSensorKind kCo2Kind{"CO2", " ppm", Color::fromArgb(0xFFFF7043), 5500};
}

Co2Sensor::Co2Sensor(ItemRecord item) : GasSensor(std::move(item), kCo2Kind) {}

} // namespace halvoro
