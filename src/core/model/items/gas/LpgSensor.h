#pragma once

#include "core/model/items/gas/GasSensor.h"

namespace halvoro {

// A sensor of liquefied petroleum gas (no log column).
class LpgSensor : public GasSensor {
public:
    explicit LpgSensor(ItemRecord item);
};

} // namespace halvoro
