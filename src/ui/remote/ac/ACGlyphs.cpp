/*
 * Draws the glyphs as vector shapes in a unit square centred on the origin, with y growing
 * downwards. `paintACGlyph` moves and scales the painter so that this square fills the box, sets
 * the shared pen and calls the helper for the glyph; the helpers therefore work in fractions of
 * the side and depend on that setup. `acModeGlyph` picks the glyph for a mode, and `ACGlyphView`
 * is a widget that paints one glyph in a colour that can change.
 */
#include "ui/remote/ac/ACGlyphs.h"

#include "core/model/remote/ACMode.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace halvoro {
namespace {

// Line width as a share of the glyph's side.
constexpr qreal kGlyphStroke = 0.08;

// One upright arm is drawn six times, turned by 60° more each time. The save and restore make each
// turn start from the upright position; otherwise the angles would add up.
void glyphSnowflake(QPainter& painter) {
    for (int arm = 0; arm < 6; ++arm) {
        painter.save();
        painter.rotate(arm * 60.0);
        painter.drawLine(QPointF(0, 0), QPointF(0, -0.46));
        // The two barbs of each arm.
        painter.drawLine(QPointF(0, -0.3), QPointF(-0.12, -0.42));
        painter.drawLine(QPointF(0, -0.3), QPointF(0.12, -0.42));
        painter.restore();
    }
}

void glyphWaterDrop(QPainter& painter, const QColor& colour) {
    QPainterPath drop;
    drop.moveTo(0, -0.46);
    drop.cubicTo(0.1, -0.25, 0.34, -0.02, 0.34, 0.16);
    // The ellipse's box is centred on (0, 0.16), so the arc starts exactly where the first curve
    // ends, at (0.34, 0.16). The negative sweep takes it clockwise through the bottom to (-0.34,
    // 0.16), where the mirrored curve leads back to the tip.
    drop.arcTo(QRectF(-0.34, -0.14, 0.68, 0.6), 0, -180);
    drop.cubicTo(-0.34, -0.02, -0.1, -0.25, 0, -0.46);
    painter.setBrush(colour);
    painter.drawPath(drop);
}

// Two arrows chasing each other round a circle: the fan that only moves the air.
void glyphCirclingArrows(QPainter& painter, const QColor& colour) {
    const QRectF ring(-0.36, -0.36, 0.72, 0.72);
    for (int half = 0; half < 2; ++half) {
        painter.save();
        painter.rotate(half * 180.0);
        painter.setBrush(Qt::NoBrush);
        // `drawArc` counts in sixteenths of a degree: from 20° over 140° to 160°. The second pass,
        // turned by 180°, covers 200° to 340°, which leaves a gap of 40° between the arrows at
        // either side.
        painter.drawArc(ring, 20 * 16, 140 * 16);
        // The arrow head at the arc's end (160°).
        const qreal end = qDegreesToRadians(160.0);
        // Arc angles run anticlockwise while y grows downwards, hence the minus before the sine.
        const QPointF tip(0.36 * qCos(end), -0.36 * qSin(end));
        QPainterPath head;
        head.moveTo(tip + QPointF(-0.14, 0.0));
        head.lineTo(tip + QPointF(0.1, -0.04));
        head.lineTo(tip + QPointF(0.0, 0.16));
        head.closeSubpath();
        painter.setBrush(colour);
        painter.drawPath(head);
        painter.restore();
    }
}

void glyphSun(QPainter& painter, const QColor& colour) {
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(0, 0), 0.2, 0.2);
    for (int ray = 0; ray < 8; ++ray) {
        painter.save();
        painter.rotate(ray * 45.0);
        // The rays start at 0.3, outside the disc's radius of 0.2, so that a gap shows between
        // them.
        painter.drawLine(QPointF(0, -0.3), QPointF(0, -0.46));
        painter.restore();
    }
}

void glyphThermostat(QPainter& painter, const QColor& colour) {
    painter.setBrush(Qt::NoBrush);
    QPainterPath tube;
    tube.moveTo(-0.08, 0.14);
    tube.lineTo(-0.08, -0.36);
    tube.arcTo(QRectF(-0.08, -0.44, 0.16, 0.16), 180, -180);
    // The tube is left open below: its ends at y = 0.14 meet the edge of the bulb, which is drawn
    // over them with radius 0.16 around y = 0.28.
    tube.lineTo(0.08, 0.14);
    painter.drawPath(tube);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(0, 0.28), 0.16, 0.16);
    painter.drawLine(QPointF(0, 0.2), QPointF(0, -0.16));
    // The scale's marks.
    for (const qreal y : {-0.3, -0.16, -0.02})
        painter.drawLine(QPointF(0.16, y), QPointF(0.3, y));
}

// The louvre, with the air swept up and down by it.
void glyphSwing(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(-0.44, -0.36), QPointF(0.44, -0.36));
    for (const qreal y : {-0.12, 0.08, 0.28}) {
        QPainterPath wave;
        wave.moveTo(-0.36, y);
        // The control points lie above and below `y`, which bends the line into an S; the straight
        // end then rises by 0.06.
        wave.cubicTo(-0.18, y - 0.14, 0.0, y + 0.14, 0.18, y);
        wave.lineTo(0.36, y - 0.06);
        painter.drawPath(wave);
    }
}

} // namespace

void paintACGlyph(QPainter& painter, ACGlyph glyph, const QColor& colour, const QRectF& box) {
    const qreal side = qMin(box.width(), box.height());
    // An empty box has nothing to draw in, and scaling by zero would leave the painter without a
    // usable transform.
    if (side <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center());
    painter.scale(side, side);
    painter.setPen(QPen(colour, kGlyphStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
    case ACGlyph::snowflake:
        glyphSnowflake(painter);
        break;
    case ACGlyph::waterDrop:
        glyphWaterDrop(painter, colour);
        break;
    case ACGlyph::circlingArrows:
        glyphCirclingArrows(painter, colour);
        break;
    case ACGlyph::sun:
        glyphSun(painter, colour);
        break;
    case ACGlyph::thermostat:
        glyphThermostat(painter, colour);
        break;
    case ACGlyph::swing:
        glyphSwing(painter);
        break;
    }
    painter.restore();
}

// `glyph` is written only when the result is true; on false the caller's value is left as it was.
bool acModeGlyph(ACMode mode, ACGlyph& glyph) {
    switch (mode) {
    case ACMode::automatic:
        return false;
    case ACMode::cool:
    case ACMode::unknown:
        glyph = ACGlyph::snowflake;
        return true;
    case ACMode::dry:
        glyph = ACGlyph::waterDrop;
        return true;
    case ACMode::fan:
        glyph = ACGlyph::circlingArrows;
        return true;
    case ACMode::heat:
        glyph = ACGlyph::sun;
        return true;
    }
    // Reached only by a value outside the listed modes, which is treated like one without a
    // picture.
    return false;
}

ACGlyphView::ACGlyphView(ACGlyph glyph, const QColor& colour, QWidget* parent)
    : QWidget(parent), glyph_(glyph), colour_(colour) {}

void ACGlyphView::setColour(const QColor& colour) {
    // An unchanged colour causes no repaint, so a caller may set the colour at every refresh.
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void ACGlyphView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintACGlyph(painter, glyph_, colour_, QRectF(rect()));
}

} // namespace halvoro
