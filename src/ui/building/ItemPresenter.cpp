/*
 * Gives any item a common view and turns taps and long presses on its tile into board requests or
 * dialogs. The views made here share the presenter's picture cache by reference, so the presenter
 * must outlive them.
 */
#include "ui/building/ItemPresenter.h"

#include "core/model/item/OnOffItem.h"
#include "ui/building/GenericItemView.h"

namespace halvoro {

GenericItemPresenter::GenericItemPresenter(OpenDialog openDialog, const ThemeColors& colors)
    : openDialog_(std::move(openDialog)), colors_(colors) {}

QWidget* GenericItemPresenter::makeView(Item& item) const {
    return new GenericItemView(item, colors_, pictures_);
}

void GenericItemPresenter::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    if (const auto* switchable = dynamic_cast<const OnOffItem*>(item.get())) {
        // State 0 sends on, any other state sends off.
        switchable->sendOnOff(switchable->st == 0);
        return;
    }
    if (openDialog_) openDialog_(item, from);
}

void GenericItemPresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    item->fullStateRequest();
    if (openDialog_) openDialog_(item, from);
}

} // namespace halvoro
