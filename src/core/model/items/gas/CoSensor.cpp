/*
 * Supplies the CO label, unit, card colour and a log chart ending at 1000 to the shared sensor.
 */
#include "core/model/items/gas/CoSensor.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(coSensor, CoSensor);
namespace {
constexpr GasSensorKind kCoKind{"CO", " ppm", Color::fromArgb(0xFFFBC02D), 1000};
}

CoSensor::CoSensor(ItemRecord item) : GasSensor(std::move(item), kCoKind) {}

} // namespace halvoro
