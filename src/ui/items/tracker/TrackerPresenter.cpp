#include "ui/items/tracker/TrackerPresenter.h"

#include "core/model/items/tracker/Tracker.h"
#include "ui/items/tracker/MapTileSource.h"
#include "ui/items/tracker/TrackerView.h"

namespace halvoro {

TrackerPresenter::TrackerPresenter(ItemDialogContext context, std::unique_ptr<MapTileSource> tiles)
    : ownTiles_(std::move(tiles)), screens_{context, ownTiles_.get()} {}

TrackerPresenter::~TrackerPresenter() = default;

QWidget* TrackerPresenter::makeView(Item& item) const {
    return new TrackerView(static_cast<const Tracker&>(item));
}

void TrackerPresenter::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    DialogRoute::open(from, new TrackerDialog(std::static_pointer_cast<Tracker>(item), screens_));
}

} // namespace halvoro
