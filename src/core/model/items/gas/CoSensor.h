#pragma once

#include "core/model/items/gas/GasSensor.h"

namespace halvoro {

// A sensor of carbon monoxide.
class CoSensor : public GasSensor {
public:
    explicit CoSensor(ItemRecord item);
};

} // namespace halvoro
