#pragma once

#include "core/model/item/ItemTypes.h"
#include "ui/building/ItemPresenter.h"

#include <array>
#include <memory>

namespace halvoro {

// The presenter of each item kind, picked by the item's kind; a kind without its own takes the
// fallback. Group dialogs go by the group's master.
class ItemPresenterTable final : public ItemPresenter {
public:
    explicit ItemPresenterTable(std::unique_ptr<ItemPresenter> fallback);

    // `presenter` shows the items of `kind` from now on.
    void add(ItemTypes kind, std::unique_ptr<ItemPresenter> presenter);
    const ItemPresenter& presenterOf(const Item& item) const;
    // Whether the items of `kind` have a presenter of their own, not the fallback.
    bool presents(ItemTypes kind) const {
        return byKind_.at(static_cast<std::size_t>(kind)) != nullptr;
    }

    QWidget* makeView(Item& item) const override;
    QWidget* makeThumbnail(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    // The master's kind's group dialog, else the fallback's.
    bool openGroup(const std::shared_ptr<ItemGroup>& group, QWidget* from) const override;

private:
    std::unique_ptr<ItemPresenter> fallback_;
    std::array<std::unique_ptr<ItemPresenter>, itemTypesCount> byKind_;
};

} // namespace halvoro
