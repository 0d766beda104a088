#pragma once

#include <QRectF>

class QPainter;

namespace halvoro {

// How a tank is drawn: its outline and body, and its fill from the bottom.
struct TankShape {
    QRectF tank;
    QRectF fill;
    // Paler greys and no fill while the level is unknown.
    bool known = false;
    qreal radius = 0;
    // The fill's bottom corners; its top stays square.
    qreal fillRadius = 0;
};

// Draws a tank of a level meter: a 2-wide grey border around a translucent light grey body, and
// the blue fill when the level is known.
void paintTank(QPainter& painter, const TankShape& shape);

} // namespace halvoro
