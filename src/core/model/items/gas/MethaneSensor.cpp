/*
 * Supplies the CH4 label, unit, card colour and a log chart ending at 10000 to the shared gas
 * sensor.
 */
#include "core/model/items/gas/MethaneSensor.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(methaneSensor, MethaneSensor);
namespace {
constexpr GasSensorKind kMethaneKind{"CH4", " ppm", Color::fromArgb(0xFF8D6E63), 10000};
}

MethaneSensor::MethaneSensor(ItemRecord item) : GasSensor(std::move(item), kMethaneKind) {}

} // namespace halvoro
