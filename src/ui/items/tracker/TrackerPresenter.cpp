#include "ui/items/tracker/TrackerPresenter.h"

#include "core/model/items/tracker/Tracker.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/tracker/TrackerView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeTrackerPresenter(const TrackerScreens& screens) {
    return KindPresenter<Tracker>::make({.view = tileOf<TrackerView>,
                                         .dialog = dialogOf<TrackerDialog>(screens),
                                         .tap = TileGesture::OpensDialog,
                                         .beforeOpening = {}});
}

} // namespace halvoro
