#include "core/model/items/gas/LpgSensor.h"

namespace halvoro {
namespace {
constexpr GasSensorKind kLpgKind{"LPG", " ppm", Color::fromArgb(0xFF607D8B), 0};
}

LpgSensor::LpgSensor(ItemRecord item) : GasSensor(std::move(item), kLpgKind) {}

} // namespace halvoro
