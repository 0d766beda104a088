/*
 * Turns or stops the fan's picture as its state changes, starting with the state it has at
 * construction.
 */
#include "ui/items/fan/FanView.h"

#include "core/model/items/fan/Fan.h"

namespace halvoro {

FanView::FanView(const Fan& fan, QWidget* parent)
    : FollowsItems(ImagesList::Fan, parent), fan_(fan) {
    follow(fan);
    redraw();
}

void FanView::redraw() {
    // A state that gives no answer leaves the picture turning or still, as it was.
    if (const std::optional<bool> running = runningOf(fan_.st)) setTurning(*running);
}

} // namespace halvoro
