/*
 * Paints a level meter's tile from the meter's current level. Each paint works out the tank's
 * rectangle from the widget's size, derives the fill from that rectangle and the level, hands both
 * to the tank painter, and then writes the text if there is any. The widget keeps only a reference
 * to the meter, so the meter must outlive it.
 */
#include "ui/items/levelmeter/LevelMeterView.h"

#include "core/model/items/levelmeter/LevelMeter.h"
#include "ui/items/levelmeter/TankPainter.h"
#include "ui/toolkit/UiText.h"

#include <QPainter>

#include <algorithm>

namespace halvoro {
namespace {
constexpr int kTextPoints = 16;
constexpr qreal kTextGap = 6;
} // namespace

qreal tankFillHeight(const LevelMeter& meter, qreal tankHeight) {
    if (!meter.level) return 0;
    // A board may report past either end; the bar stays inside the tank.
    const qreal fraction = std::clamp(static_cast<qreal>(*meter.level) / 100.0, 0.0, 1.0);
    // At level 30 a tank 150 high gets a fill of 45; a level of 130 is cut to the full 150.
    return fraction * tankHeight;
}

LevelMeterView::LevelMeterView(const LevelMeter& meter, bool withText, QWidget* parent)
    : QWidget(parent), meter_(meter), withText_(withText) {
    // Presses pass through to the widget beneath, so the tile itself handles no taps.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF LevelMeterView::tankRect() const {
    // A tile smaller than the tank shrinks it, keeping its proportions.
    const qreal scale = std::min(1.0, std::min(width() / kTankWidth, height() / kTankHeight));
    // A widget 120 wide and 75 high gives a scale of 0.5 and so a tank of 9.5 by 75; a larger
    // widget leaves the scale at 1.
    const QSizeF tank(kTankWidth * scale, kTankHeight * scale);
    return QRectF(QPointF((width() - tank.width()) / 2, (height() - tank.height()) / 2), tank);
}

QRectF LevelMeterView::fillRect() const {
    const QRectF tank = tankRect();
    const qreal fill = tankFillHeight(meter_, tank.height());
    // The y axis points down, so the fill's top is the tank's bottom less the fill's height.
    return QRectF(tank.left(), tank.bottom() - fill, tank.width(), fill);
}

QString LevelMeterView::text() const {
    if (!withText_ || !meter_.level) return {};
    // The number is the level as reported, not the clamped one: at 130 the text says 130 while the
    // tank is just full.
    return withUnit(QString::number(*meter_.level), QStringLiteral("%"));
}

void LevelMeterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF tank = tankRect();
    paintTank(painter, {.tank = tank,
                        .fill = fillRect(),
                        .known = meter_.level.has_value(),
                        .radius = tank.width() / 2,
                        .fillRadius = tank.width() / 2 - 2});
    const QString shown = text();
    if (shown.isEmpty()) return;
    QFont font = painter.font();
    font.setPointSize(kTextPoints);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    // Beside the tank on the reading's side, whatever the text direction.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const QRectF room = rightToLeft ? QRectF(0, 0, tank.left() - kTextGap, height())
                                    : QRectF(tank.right() + kTextGap, 0,
                                             width() - tank.right() - kTextGap, height());
    painter.drawText(room, Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                     shown);
}

} // namespace halvoro
