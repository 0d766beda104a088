#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// A fire detector; the board database always names it.
class FireDetector : public Item, public ShowInRegion {
public:
    explicit FireDetector(ItemRecord item);
    bool namedInEveryBoardDatabase() const override { return true; }
};

} // namespace halvoro
