/*
 * Ties the tracker's tile view and live dialog together into one presenter. The two functions
 * differ in who keeps the map's tile source alive.
 */
#include "ui/items/tracker/TrackerPresenter.h"

#include "core/model/items/tracker/Tracker.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/tracker/MapTileSource.h"
#include "ui/items/tracker/TrackerView.h"

namespace halvoro {

// `TrackerScreens` carries the tile source as a plain pointer, so this form takes no ownership of
// it.
std::unique_ptr<ItemPresenter> makeTrackerPresenter(const TrackerScreens& screens) {
    return KindPresenter<Tracker>::make({.view = tileOf<TrackerView>,
                                         .dialog = dialogOf<TrackerDialog>(screens),
                                         .tap = TileGesture::OpensDialog,
                                         .beforeOpening = {}});
}

std::unique_ptr<ItemPresenter> makeTrackerPresenter(ItemDialogContext context,
                                                    std::shared_ptr<MapTileSource> tiles) {
    // The dialog's lambda holds its own share of `tiles`, so the source lasts as long as the
    // lambda does, while each dialog gets only the plain pointer.
    return KindPresenter<Tracker>::make(
        {.view = tileOf<TrackerView>,
         .dialog = [context, tiles](const std::shared_ptr<Tracker>& item) -> QWidget* {
             return new TrackerDialog(item, TrackerScreens{context, tiles.get()});
         },
         .tap = TileGesture::OpensDialog,
         .beforeOpening = {}});
}

} // namespace halvoro
