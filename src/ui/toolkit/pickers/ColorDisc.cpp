/*
 * Paints one disc with a thin grey rim and asks a callback for the fill at each paint, so a
 * changed colour shows only after the widget is updated.
 */
#include "ui/toolkit/pickers/ColorDisc.h"

#include <QPainter>

#include <algorithm>

namespace halvoro {

ColorDisc::ColorDisc(std::function<QColor()> colour, int maxSide, QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)), maxSide_(maxSide) {
    setMinimumSize(24, 24);
}

void ColorDisc::paintEvent(QPaintEvent*) {
    // The 2 pixels taken off leave room for the rim, whose pen straddles the circle's edge.
    const int side = std::min({width(), height(), maxSide_}) - 2;
    if (side <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 128, 128, 120), 1));
    painter.setBrush(colour_());
    painter.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}

} // namespace halvoro
