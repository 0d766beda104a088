/*
 * Supplies the TVOC label, card colour and a chart ending at 1500, with readings in ppb rather
 * than ppm.
 */
#include "core/model/items/gas/TvocSensor.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(tvocSensor, TvocSensor);
namespace {
constexpr GasSensorKind kTvocKind{"TVOC", " ppb", Color::fromArgb(0xFF66BB6A), 1500};
}

TvocSensor::TvocSensor(ItemRecord item) : GasSensor(std::move(item), kTvocKind) {}

} // namespace halvoro
