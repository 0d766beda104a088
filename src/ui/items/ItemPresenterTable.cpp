/*
 * Forwards each request about an item to the presenter held for its kind, or to the fallback where
 * that slot is empty.
 */
#include "ui/items/ItemPresenterTable.h"

#include "core/model/item/Item.h"
#include "core/model/layout/ItemGroup.h"

namespace halvoro {

ItemPresenterTable::ItemPresenterTable(std::unique_ptr<ItemPresenter> fallback)
    : fallback_(std::move(fallback)) {}

void ItemPresenterTable::add(ItemTypes kind, std::unique_ptr<ItemPresenter> presenter) {
    // A kind outside the array throws std::out_of_range. Adding a kind again destroys its earlier
    // presenter.
    byKind_.at(static_cast<std::size_t>(kind)) = std::move(presenter);
}

const ItemPresenter& ItemPresenterTable::presenterOf(const Item& item) const {
    // This index is not range-checked, so an item's kind must lie below itemTypesCount.
    const auto& own = byKind_[static_cast<std::size_t>(item.kind())];
    return own ? *own : *fallback_;
}

QWidget* ItemPresenterTable::makeView(Item& item) const {
    return presenterOf(item).makeView(item);
}

QWidget* ItemPresenterTable::makeThumbnail(Item& item) const {
    return presenterOf(item).makeThumbnail(item);
}

void ItemPresenterTable::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    presenterOf(*item).onClick(item, from);
}

void ItemPresenterTable::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    presenterOf(*item).onLongClick(item, from);
}

bool ItemPresenterTable::openGroup(const std::shared_ptr<ItemGroup>& group, QWidget* from) const {
    const auto master = group->master();
    // A group without a master opens nothing, not even the fallback's dialog.
    if (!master) return false;
    // The fallback is asked only after the master's presenter returns false.
    return presenterOf(*master).openGroup(group, from) || fallback_->openGroup(group, from);
}

} // namespace halvoro
