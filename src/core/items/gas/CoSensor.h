#pragma once

#include "core/items/gas/GasSensor.h"

namespace halvoro {

// A sensor of carbon monoxide.
class CoSensor : public GasSensor {
public:
    explicit CoSensor(const Item& item);
};

} // namespace halvoro
