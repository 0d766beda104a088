#pragma once

#include "core/model/items/gas/GasSensor.h"

namespace halvoro {

// A sensor of methane.
class MethaneSensor : public GasSensor {
public:
    explicit MethaneSensor(ItemRecord item);
};

} // namespace halvoro
