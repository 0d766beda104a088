#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A fire detector; the board database always names it.
class FireDetector : public Item {
public:
    explicit FireDetector(const Item& item);
};

} // namespace halvoro
