#include "core/model/items/gas/Co2Sensor.h"

namespace halvoro {
namespace {
constexpr GasSensorKind kCo2Kind{"CO2", " ppm", Color::fromArgb(0xFFFF7043), 5500};
}

Co2Sensor::Co2Sensor(const Item& item) : GasSensor(item, kCo2Kind) {}

} // namespace halvoro
