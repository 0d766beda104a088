#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A speaker output: the generic item under its own kind.
class Speaker : public Item {
public:
    explicit Speaker(ItemRecord item);
};

} // namespace halvoro
