#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A network hub switch; its board database record lists the boards behind it.
class HubSwitch : public Item {
public:
    explicit HubSwitch(ItemRecord item);

    // {"devices": [{"id": board id, "add": that board's address}]} from the options'
    // "devices". Throws without such a list or when a board is not in the building.
    void writeOptions(JsonWriter& out) override;
    // A hub reports nothing the app shows: its updates, logs included, change nothing and redraw
    // nothing.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
};

} // namespace halvoro
