/*
 * Draws the switch by hand in `paintEvent` from the checked state that QAbstractButton keeps and
 * toggles on a click.
 */
#include "ui/toolkit/ToggleSwitch.h"

#include <QPainter>

namespace halvoro {

namespace {
constexpr int kSwitchWidth = 40;
constexpr int kToggleSwitchHeight = 22;
} // namespace

ToggleSwitch::ToggleSwitch(QColor accent, QWidget* parent)
    : QAbstractButton(parent), accent_(accent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize ToggleSwitch::sizeHint() const {
    return {kSwitchWidth, kToggleSwitchHeight};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor track = isChecked() ? accent_ : QColor(0x9E, 0x9E, 0x9E);
    track.setAlpha(130);
    const QRectF area(2, 5, width() - 4, height() - 10);
    painter.setBrush(track);
    painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    // On sits at the end of the reading direction.
    const bool atRight = isChecked() != (layoutDirection() == Qt::RightToLeft);
    const qreal side = height() - 2;
    // The thumb keeps 1 clear all round. At 40 by 22 it is 20 across and starts at 1 or at 40 - 20
    // - 1 = 19, overlapping the 12 high track by 4 above and below.
    const QRectF thumb(atRight ? width() - side - 1 : 1, 1, side, side);
    painter.setBrush(isChecked() ? accent_ : QColor(0xFA, 0xFA, 0xFA));
    painter.drawEllipse(thumb);
}

} // namespace halvoro
