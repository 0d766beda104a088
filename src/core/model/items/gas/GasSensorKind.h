#pragma once

#include "core/model/item/Color.h"

namespace halvoro {

// What tells the gas and air-quality sensors apart.
struct GasSensorKind {
    // The gas's short name, the sensor's label ("CO2").
    const char* title;
    // Appended to the value (" ppm").
    const char* unit;
    Color cardColor;
    // Upper end of the log chart; 0 for a sensor without a log column.
    double logMax;
};

} // namespace halvoro
