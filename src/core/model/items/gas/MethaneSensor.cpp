#include "core/model/items/gas/MethaneSensor.h"

namespace halvoro {
namespace {
constexpr GasSensorKind kMethaneKind{"CH4", " ppm", Color::fromArgb(0xFF8D6E63), 10000};
}

MethaneSensor::MethaneSensor(const Item& item) : GasSensor(item, kMethaneKind) {}

} // namespace halvoro
