#pragma once

#include "core/model/item/ItemTypes.h"

#include <memory>

namespace halvoro {

class Item;

// The typed item of `kind` made from the generic `item` through its class's constructor; null
// for the kinds that build no item (nan0, touchPanelDeprecated, signal, iotLogger, iotGateway,
// pump, valve). Throws when the class's constructor fails on the item's options.
//
// `Building::classifyItems` and `Building::castItems` (defined with this) run it over a
// building's items.
std::shared_ptr<Item> makeTypedItem(ItemTypes kind, const Item& item);

} // namespace halvoro
