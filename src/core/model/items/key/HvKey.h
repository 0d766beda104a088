#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A wall key; lights and fans bind it, and its board database record names the item it drives.
class HvKey : public Item {
public:
    explicit HvKey(ItemRecord item);

    // {} without options. For a key of an evaporative cooler {"id", "key_type": "cooler",
    // "fast", "pump"} (the key's channel + 1 and + 2 unless the options say), otherwise
    // {"id", "key_type"}. Throws when no item of the building has the options' "key_item_id".
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
