#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A presence (PIR) sensor: alarm zones, light and fan sensor links and presence conditions
// refer to it; the board database always names it.
class PirSensor : public Item {
public:
    explicit PirSensor(const Item& item);

    // Whether presence is sensed.
    bool state = false;
};

} // namespace halvoro
