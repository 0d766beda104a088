#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A wireless sensor, shown and referred to by other items.
class WirelessSensor : public Item {
public:
    explicit WirelessSensor(const Item& item);
};

} // namespace halvoro
