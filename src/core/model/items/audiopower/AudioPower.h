#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// An amplifier's power switch.
class AudioPower : public Item, public ShowInRegion {
public:
    explicit AudioPower(const Item& item);

    // Nonzero when on.
    std::int64_t st = 0;
};

} // namespace halvoro
