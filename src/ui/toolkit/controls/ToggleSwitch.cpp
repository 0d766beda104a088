#include "ui/toolkit/controls/ToggleSwitch.h"

#include "ui/shell/Contrast.h"

#include <QPainter>

namespace halvoro {

namespace {
constexpr int kSwitchWidth = 40;
constexpr int kToggleSwitchHeight = 22;
constexpr qreal kOutline = 2;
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
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    // On sits at the end of the reading direction.
    const bool atRight = isChecked() != (layoutDirection() == Qt::RightToLeft);
    if (isChecked()) {
        // On: the track filled in the accent, the thumb in the ink that reads on it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent_);
        painter.drawRoundedRect(track, radius, radius);
        QColor solid = accent_;
        solid.setAlpha(255);
        const qreal side = track.height() - 6;
        const QRectF thumb(atRight ? track.right() - 3 - side : track.left() + 3, track.top() + 3,
                           side, side);
        painter.setBrush(inkOn(solid));
        painter.drawEllipse(thumb);
        return;
    }
    // Off: an outlined track with a smaller thumb, both in the readable secondary ink, so that
    // off differs from on in more than the thumb's place.
    const QColor off = palette().color(QPalette::PlaceholderText);
    painter.setPen(QPen(off, kOutline));
    painter.setBrush(Qt::NoBrush);
    const QRectF outline = track.adjusted(kOutline / 2, kOutline / 2, -kOutline / 2, -kOutline / 2);
    painter.drawRoundedRect(outline, outline.height() / 2, outline.height() / 2);
    const qreal side = track.height() - 10;
    const QRectF thumb(atRight ? track.right() - 5 - side : track.left() + 5, track.top() + 5, side,
                       side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(off);
    painter.drawEllipse(thumb);
}

} // namespace halvoro
