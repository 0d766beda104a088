#pragma once

#include "core/model/items/gas/GasSensor.h"

namespace halvoro {

// A sensor of carbon dioxide.
class Co2Sensor : public GasSensor {
public:
    explicit Co2Sensor(ItemRecord item);
};

} // namespace halvoro
