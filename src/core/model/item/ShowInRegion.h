#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// Marks the item kinds that bring a main tile: region tiles and region dialogs list only these.
class ShowInRegion {
protected:
    ShowInRegion() = default;
    ~ShowInRegion() = default;
};

inline bool showsInRegion(const Item& item) {
    return dynamic_cast<const ShowInRegion*>(&item) != nullptr;
}

} // namespace halvoro
