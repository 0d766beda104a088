#include "core/model/items/gas/TvocSensor.h"

namespace halvoro {
namespace {
constexpr GasSensorKind kTvocKind{"TVOC", " ppb", Color::fromArgb(0xFF66BB6A), 1500};
}

TvocSensor::TvocSensor(ItemRecord item) : GasSensor(std::move(item), kTvocKind) {}

} // namespace halvoro
