/*
 * Shows a cooler as two stacked pictures and redraws both from the cooler's fields whenever the
 * followed item calls for it.
 */
#include "ui/items/wac/WacView.h"

#include "core/model/items/wac/Wac.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/common/TurningPicture.h"

#include <algorithm>

namespace halvoro {
namespace {
constexpr int kFastTurnMs = 1000;
constexpr int kSlowTurnMs = 2000;
} // namespace

// The body is made before the fan, so the fan lies on top. The view and the body's picture choice
// both keep a reference, so the cooler must outlive them.
WacView::WacView(const Wac& cooler, QWidget* parent)
    : FollowsItems(parent), cooler_(cooler),
      body_(new ItemPictureView(
          [&cooler] {
              return cooler.pump != 0 ? ImagesList::CoolerBackgroundOn
                                      : ImagesList::CoolerBackgroundOff;
          },
          this)),
      fan_(new TurningPicture(ImagesList::CoolerFan, this)) {
    setMinimumSize(24, 24);
    follow(cooler);
    redraw();
}

void WacView::redraw() {
    fan_->setTurnMs(cooler_.speed == 1 ? kFastTurnMs : kSlowTurnMs);
    fan_->restart(cooler_.st == 1);
    body_->update();
}

void WacView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    body_->setGeometry(rect());
    const int side = std::min(width(), height());
    fan_->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
}

} // namespace halvoro
