#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A wall key bound to an evaporative cooler.
class CoolerKey : public Item {
public:
    explicit CoolerKey(ItemRecord item);

    // {"id": the options' "key_item_id"}; throws without options.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
