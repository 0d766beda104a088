#include "ui/items/fan/FanView.h"

#include "core/model/items/fan/Fan.h"

namespace halvoro {

FanView::FanView(const Fan& fan, QWidget* parent) : TurningPicture(ImagesList::Fan, parent) {
    const auto follow = [this, &fan] {
        if (const std::optional<bool> running = runningOf(fan.st)) setTurning(*running);
    };
    connect(&fan, &Item::changed, this, follow);
    follow();
}

} // namespace halvoro
