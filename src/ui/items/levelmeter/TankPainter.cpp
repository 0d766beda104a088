/*
 * Draws the tank in two layers: a bordered, translucent body, and over it the blue fill, kept
 * inside the border. The caller supplies the rectangles and radii; both radii are limited here to
 * what the shapes can hold.
 */
#include "ui/items/levelmeter/TankPainter.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace halvoro {
namespace {
constexpr qreal kBorder = 2;
const QColor kFill(0x21, 0x96, 0xF3);

// A rectangle whose bottom corners are rounded by `radius` and whose top is square.
QPainterPath roundedBottom(const QRectF& rect, qreal radius) {
    // The radius may not exceed half the width or the whole height, or the arcs would overrun the
    // shape. A fill 15 wide and 4 high asked for 7.5 gets 4.
    const qreal r = std::clamp(radius, 0.0, std::min(rect.width() / 2, rect.height()));
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.right(), rect.bottom() - r);
    // Angles start at three o'clock and a negative sweep runs clockwise, so this arc leads from
    // the right side down to the bottom edge.
    path.arcTo(QRectF(rect.right() - 2 * r, rect.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(rect.left() + r, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), -90, -90);
    path.closeSubpath();
    return path;
}
} // namespace

void paintTank(QPainter& painter, const TankShape& shape) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = shape.known ? QColor(0x9E, 0x9E, 0x9E) : QColor(0xBD, 0xBD, 0xBD);
    const QColor body =
        shape.known ? QColor(0xE0, 0xE0, 0xE0, 0x99) : QColor(0xEE, 0xEE, 0xEE, 0x66);
    const QRectF outline =
        shape.tank.adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2);
    const qreal radius = std::min(shape.radius, outline.width() / 2);
    painter.setPen(QPen(border, kBorder));
    painter.setBrush(body);
    painter.drawRoundedRect(outline, radius, radius);
    if (shape.known && shape.fill.height() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kFill);
        // The fill's top is not inset here, so it marks the level; the intersection below trims it
        // only where it would cover the top border.
        const QRectF inside = shape.fill.adjusted(kBorder, 0, -kBorder, -kBorder);
        painter.drawPath(roundedBottom(
            inside.intersected(shape.tank.adjusted(kBorder, kBorder, -kBorder, -kBorder)),
            shape.fillRadius));
    }
    painter.restore();
}

} // namespace halvoro
