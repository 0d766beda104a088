#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A power sensor, the target of the smart scenarios' power condition.
class PowerSensor : public Item {
public:
    explicit PowerSensor(ItemRecord item);
};

} // namespace halvoro
