#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// A wireless sensor, shown and referred to by other items.
class WirelessSensor : public Item, public ShowInRegion {
public:
    explicit WirelessSensor(ItemRecord item);
};

} // namespace halvoro
