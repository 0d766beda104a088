/*
 * Paints a rounded, outlined rectangle, asking the `colour_` function, which must be set, for its
 * fill.
 */
#include "ui/toolkit/pictures/ColorSwatch.h"

#include <QPainter>

namespace halvoro {

ColorSwatch::ColorSwatch(std::function<QColor()> colour, const QColor& outline, double radius,
                         QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)), outline_(outline), radius_(radius) {}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline_, 1));
    painter.setBrush(colour_());
    // Half a pixel inwards keeps the one-pixel outline, centred on its path, inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

} // namespace halvoro
