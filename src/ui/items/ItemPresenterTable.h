#pragma once

#include "ui/building/ItemPresenter.h"

#include <map>
#include <memory>
#include <typeindex>

namespace halvoro {

// The presenter of each item kind, picked by the item's class; a kind without its own takes
// the fallback. Group dialogs go by the group's master.
class ItemPresenterTable final : public ItemPresenter {
public:
    explicit ItemPresenterTable(std::unique_ptr<ItemPresenter> fallback);

    template <typename Kind> void add(std::unique_ptr<ItemPresenter> presenter) {
        byKind_[std::type_index(typeid(Kind))] = std::move(presenter);
    }
    const ItemPresenter& presenterOf(const Item& item) const;

    QWidget* makeView(Item& item) const override;
    QWidget* makeThumbnail(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    // The master's kind's group dialog, else the fallback's.
    bool openGroup(const std::shared_ptr<ItemGroup>& group, QWidget* from) const override;

private:
    std::unique_ptr<ItemPresenter> fallback_;
    std::map<std::type_index, std::unique_ptr<ItemPresenter>> byKind_;
};

} // namespace halvoro
