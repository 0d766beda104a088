#include "ui/items/touchkey/TouchKeyPresenter.h"

#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "ui/items/touchkey/TouchKeyToggleDialog.h"
#include "ui/items/touchkey/TouchKeyToggleView.h"
#include "ui/toolkit/DialogRoute.h"

namespace halvoro {

QWidget* TouchKeyPresenter::makeView(Item& item) const {
    return new TouchKeyToggleView(
        static_cast<TouchKeyToggle&>(item),
        {.form = TouchKeyToggleView::Form::Tile, .language = nullptr, .onSceneKey = {}});
}

QWidget* TouchKeyPresenter::makeThumbnail(Item& item) const {
    return new TouchKeyToggleView(
        static_cast<TouchKeyToggle&>(item),
        {.form = TouchKeyToggleView::Form::Thumbnail, .language = nullptr, .onSceneKey = {}});
}

void TouchKeyPresenter::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    onLongClick(item, from);
}

void TouchKeyPresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    const auto panel = std::static_pointer_cast<TouchKeyToggle>(item);
    panel->fullStateRequest();
    panel->requestScenesWhenNone();
    DialogRoute::open(from, new TouchKeyToggleDialog(panel, context_));
}

} // namespace halvoro
