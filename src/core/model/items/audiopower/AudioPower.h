#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// An amplifier's power switch.
class AudioPower : public Item {
public:
    explicit AudioPower(const Item& item);

    // Nonzero when on.
    std::int64_t st = 0;
};

} // namespace halvoro
