#include "ui/items/common/ClimateTileView.h"

#include "core/model/item/Item.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/items/common/TurningPicture.h"

#include <algorithm>

namespace halvoro {
namespace {
// The column takes one part of the width, the reading three.
constexpr int kColumnParts = 1;
constexpr int kReadingParts = 3;
// A digit is about this share of its height wide, with its gap.
constexpr double kDigitAdvance = 0.68;
} // namespace

ClimateTileView::ClimateTileView(const Item& item, Parts parts, QWidget* parent)
    : FollowsItems(parent), parts_(std::move(parts)),
      symbol_(new ItemPictureView(parts_.symbol, this)),
      fan_(new TurningPicture(ImagesList::AirConditionerFan, this)),
      reading_(new SevenSegmentDisplay(20, parts_.colour(), this)) {
    setMinimumSize(24, 24);
    follow(item);
    redraw();
}

void ClimateTileView::redraw() {
    if (const std::optional<bool> running = parts_.running()) fan_->setTurning(*running);
    reading_->setColour(parts_.colour());
    reading_->setText(parts_.reading());
    symbol_->update();
    place();
}

void ClimateTileView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    redraw();
}

void ClimateTileView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ClimateTileView::place() {
    // A square in the middle of the room, read left to right in every language.
    const int side = std::min(width(), height());
    const int left = (width() - side) / 2;
    const int top = (height() - side) / 2;
    const int column = side * kColumnParts / (kColumnParts + kReadingParts);
    const int half = side / 2;
    symbol_->setGeometry(left, top + half / 4, column, half * 3 / 4);
    fan_->setGeometry(left, top + half, column, half * 3 / 4);
    const int readingWidth = side - column;
    const int characters = std::max<qsizetype>(1, reading_->text().size());
    const int digit =
        std::max(6, std::min(int(side * 0.6), int(readingWidth / (characters * kDigitAdvance))));
    reading_->setDigitHeight(digit);
    reading_->setGeometry(left + column, top, readingWidth, side);
}

} // namespace halvoro
