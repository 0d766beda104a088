#pragma once

#include "core/model/item/Item.h"

#include <functional>
#include <memory>

namespace halvoro {

// One view's redraw callback on an item, removed when the view goes. The item may go first (a
// synchronisation replaces the account's items): then there is nothing to remove.
class ItemListening {
public:
    ItemListening(const std::shared_ptr<Item>& item, std::function<void()> callback)
        : item_(item), id_(item->addListener(std::move(callback))) {}
    ~ItemListening() {
        if (const auto item = item_.lock()) item->removeListener(id_);
    }
    ItemListening(const ItemListening&) = delete;
    ItemListening& operator=(const ItemListening&) = delete;

private:
    std::weak_ptr<Item> item_;
    Item::ListenerId id_;
};

} // namespace halvoro
