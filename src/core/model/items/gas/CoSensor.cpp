#include "core/model/items/gas/CoSensor.h"

namespace halvoro {
namespace {
constexpr GasSensorKind kCoKind{"CO", " ppm", Color::fromArgb(0xFFFBC02D), 1000};
}

CoSensor::CoSensor(ItemRecord item) : GasSensor(std::move(item), kCoKind) {}

} // namespace halvoro
