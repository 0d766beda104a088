#pragma once

#include "core/model/items/gas/GasSensor.h"

namespace halvoro {

// A sensor of total volatile organic compounds.
class TvocSensor : public GasSensor {
public:
    explicit TvocSensor(ItemRecord item);
};

} // namespace halvoro
