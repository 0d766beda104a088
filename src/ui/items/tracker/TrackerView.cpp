/*
 * Paints a tracker's tile: a narrow column with the sleep icon, speed icon and speed text, beside
 * a large pin. The icons are prepared once in the constructor, while sleep and speed are read from
 * the tracker at each paint, so a repaint is enough to show new values.
 */
#include "ui/items/tracker/TrackerView.h"

#include "core/model/items/tracker/Tracker.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QPainter>

#include <algorithm>

namespace halvoro {
namespace {
constexpr int kSleepIcon = 18;
constexpr int kSpeedIcon = 16;
constexpr int kSpeedPoints = 10;
constexpr qreal kPinScale = 0.82;
const QColor kAwake(158, 158, 158, 77); // grey at 30 %
const QColor kSpeedText(255, 255, 255, 179);
} // namespace

TrackerView::TrackerView(const Tracker& tracker, QWidget* parent)
    : QWidget(parent), tracker_(tracker), pin_(imagePath(ImagesList::Pin)),
      awake_(symbolIcon(Symbol::Bedtime, kAwake, kSleepIcon)),
      asleep_(symbolIcon(Symbol::Bedtime, Qt::white, kSleepIcon)),
      speed_(symbolIcon(Symbol::Speed, Qt::white, kSpeedIcon)) {
    // Mouse events pass through to the widget beneath, so this view handles no taps itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool TrackerView::sleeps(const Tracker& tracker) {
    // Exactly "1" counts as asleep; any other text, the empty one included, is drawn as awake.
    return tracker.sleep == "1";
}

void TrackerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A quarter for the column, three quarters for the pin; the column leads in the reading
    // direction.
    const qreal columnWidth = width() / 4.0;
    // At a width of 200 the column spans 0 to 50 and the pin 50 to 200; right to left, the column
    // spans 150 to 200 and the pin 0 to 150.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const QRectF column(rightToLeft ? width() - columnWidth : 0, 0, columnWidth, height());
    const QRectF pinArea(rightToLeft ? 0 : columnWidth, 0, width() - columnWidth, height());

    const QFont base = painter.font();
    QFont font = base;
    font.setPointSize(kSpeedPoints);
    font.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(font);
    // The gaps of 4 and 2 here must match the steps of `y` below, or the stack is no longer
    // centred. With text 16 high it is 56, so in a height of 100 it starts at 22, with the speed
    // icon at 44 and the text at 62.
    const qreal stack = kSleepIcon + 4 + kSpeedIcon + 2 + metrics.height();
    qreal y = column.center().y() - stack / 2;
    const auto centred = [&column](qreal top, int side) {
        return QRect(int(column.center().x() - side / 2.0), int(top), side, side);
    };
    (sleeps(tracker_) ? asleep_ : awake_).paint(&painter, centred(y, kSleepIcon));
    y += kSleepIcon + 4;
    speed_.paint(&painter, centred(y, kSpeedIcon));
    y += kSpeedIcon + 2;
    painter.setFont(font);
    painter.setPen(kSpeedText);
    // The speed reads left to right in every language, cut to the column.
    const QString speed =
        metrics.elidedText(QString::fromStdString(tracker_.speed), Qt::ElideRight, column.width());
    // The text is cut before the two direction marks go round it, so shortening can't drop the
    // closing mark.
    painter.drawText(QRectF(column.left(), y, column.width(), metrics.height()),
                     Qt::AlignCenter | Qt::TextSingleLine, QChar(0x202A) + speed + QChar(0x202C));

    // The pin stays square and is sized by the shorter side: an area of 150 × 100 gives a side of
    // 82.
    const qreal side = std::min(pinArea.width(), pinArea.height()) * kPinScale;
    pin_.render(&painter, QRectF(pinArea.center() - QPointF(side, side) / 2, QSizeF(side, side)));
}

} // namespace halvoro
