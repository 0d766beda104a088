/*
 * Paints the gas card by hand from a label, a colour and a reading. The layout methods place the
 * picture and the reading in the widget's current size, and the scale factors fit corners, gaps
 * and fonts to its shorter side. Both are worked out afresh at each paint, so a resize needs no
 * extra step.
 */
#include "ui/items/gas/GasSensorWidget.h"

#include "ui/toolkit/controls/FittedLabel.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace halvoro {

GasSensorWidget::Scales GasSensorWidget::scalesFor(double shortestSide) {
    // Clamping would let a not-a-number value through, so such sides get the default factors here.
    if (!std::isfinite(shortestSide)) return {};
    // A side of 120 gives 1 for all three factors. A side of 60 gives 0.5, raised to 0.65, 0.85
    // and 1.0; a side of 240 gives 2, cut to 1.0, 1.05 and 1.2.
    const double s = shortestSide / 120;
    return {std::clamp(s, 0.65, 1.0), std::clamp(s, 0.85, 1.05), std::clamp(s, 1.0, 1.2)};
}

GasSensorWidget::GasSensorWidget(const QString& label, const QColor& color, const QString& value,
                                 QWidget* parent)
    : QWidget(parent), label_(label), color_(color), value_(value) {}

GasSensorWidget::Scales GasSensorWidget::scales() const {
    return scalesFor(std::min(width(), height()));
}

QRectF GasSensorWidget::pictureRect() const {
    // The picture has 6 of the 8 parts of the height, the reading the other 2.
    const double part = height() * 6.0 / 8.0;
    // A square as large as fits, centred in its part: 120 by 120 gives a side of 90 at x 15, y 0,
    // while 60 wide by 120 high gives a side of 60 at x 0, y 15.
    const double side = std::min(part, double(width()));
    return {(width() - side) / 2, (part - side) / 2, side, side};
}

QRectF GasSensorWidget::valueRect() const {
    // Leaves a small gap under the picture's part: at 120 by 120 the reading starts at 94 and has
    // 26 left.
    const double top = height() * 6.0 / 8.0 + 4 * scales().s1;
    return {0, top, double(width()), height() - top};
}

void GasSensorWidget::paintEvent(QPaintEvent*) {
    const Scales s = scales();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF picture = pictureRect();
    const double radius = 18 * s.s1;

    // A soft shadow 3 below, blurred over 6, drawn as fading rings.
    const double blur = 6 * s.s1;
    // The rings overlap, so their faint blacks add up towards the picture and fade outwards. They
    // come first because the picture must cover their middle.
    for (int i = 4; i >= 1; --i) {
        const double grow = blur * i / 4;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, static_cast<int>(0.15 * 255 / 4)));
        painter.drawRoundedRect(
            picture.translated(0, 3 * s.s1).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2),
            radius + grow / 2, radius + grow / 2);
    }
    QPainterPath body;
    body.addRoundedRect(picture, radius, radius);
    painter.save();
    // The two halves are filled as square-cornered rectangles, and the clip rounds them. It has to
    // be undone before the reading is drawn, which lies outside the picture.
    painter.setClipPath(body);
    const QRectF upper(picture.topLeft(), QSizeF(picture.width(), picture.height() / 2));
    const QRectF lower(upper.bottomLeft(), upper.size());
    painter.fillRect(upper, QColor(0xFFE0E0E0));
    painter.fillRect(lower, color_);
    painter.restore();

    // The vent: three dark bars in the middle of the upper half.
    const QSizeF bar(28 * s.s1, 3 * s.s1);
    const double gap = 2 * s.s1;
    // Each bar takes its own height and a gap on both sides. At scale 1 that is 7 a bar and 21 in
    // all, so the middle bar sits on the centre of the upper half.
    const double ventHeight = 3 * (bar.height() + 2 * gap);
    double y = upper.center().y() - ventHeight / 2 + gap;
    painter.setBrush(QColor(0xFF424242));
    for (int i = 0; i < 3; ++i) {
        painter.drawRoundedRect(QRectF(QPointF(upper.center().x() - bar.width() / 2, y), bar),
                                2 * s.s1, 2 * s.s1);
        y += bar.height() + 2 * gap;
    }

    QFont labelFont = font();
    // From 17 to 21 pixels before fitting to the box; Qt does not accept a pixel size of 0 or
    // less.
    labelFont.setPixelSize(std::max(1, static_cast<int>(20 * s.s2)));
    labelFont.setBold(true);
    const QRectF labelBox = lower.adjusted(4, 0, -4, 0);
    painter.setFont(fontFittedTo(label_, labelFont, labelBox.size()));
    painter.setPen(Qt::white);
    painter.drawText(labelBox, Qt::AlignCenter | Qt::TextSingleLine, label_);

    QFont valueFont = font();
    // From 26 to 31 pixels before fitting, so the reading starts out larger than the label.
    valueFont.setPixelSize(std::max(1, static_cast<int>(26 * s.s3)));
    valueFont.setBold(true);
    const QRectF valueBox = valueRect();
    painter.setFont(fontFittedTo(value_, valueFont, valueBox.size()));
    painter.setPen(palette().color(QPalette::WindowText));
    // A reading and its unit ("812.0 ppm") read left to right in every language.
    painter.drawText(
        valueBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextForceLeftToRight,
        value_);
}

} // namespace halvoro
