/*
 * Draws each glyph as line strokes from a path held in grid units. pathOf builds the path, and the
 * static paint scales it to the wanted side and strokes it with a round pen. A LineIcon widget
 * adds its own state on top: paintEvent sets up mirroring and rotation on the painter, then hands
 * over to paint. LineIconButton wraps such a widget and leaves the clicks to QToolButton.
 */
#include "ui/toolkit/pictures/LineIcon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace halvoro {

namespace {

// The glyphs are drawn on a 24 by 24 grid.
constexpr qreal kGrid = 24;

// An open stroke through the tip, left unclosed so that no line joins the two barbs.
QPainterPath arrowHead(QPointF tip, QPointF left, QPointF right) {
    QPainterPath path;
    path.moveTo(left);
    path.lineTo(tip);
    path.lineTo(right);
    return path;
}

// The four corners of a frame, drawn inwards (`in`) or outwards.
QPainterPath corners(bool in) {
    QPainterPath path;
    const qreal a = 4;
    const qreal b = 9;
    const qreal c = 15;
    const qreal d = 20;
    auto corner = [&path](QPointF end1, QPointF knee, QPointF end2) {
        path.moveTo(end1);
        path.lineTo(knee);
        path.lineTo(end2);
    };
    // Both forms share their end points and differ in the knee: the first corner runs from (4, 9)
    // to (9, 4) by way of (4, 4) outwards, or (9, 9) inwards.
    if (!in) {
        corner({a, b}, {a, a}, {b, a});
        corner({c, a}, {d, a}, {d, b});
        corner({d, c}, {d, d}, {c, d});
        corner({b, d}, {a, d}, {a, c});
    } else {
        corner({a, b}, {b, b}, {b, a});
        corner({c, a}, {c, b}, {d, b});
        corner({d, c}, {c, c}, {c, d});
        corner({b, d}, {b, c}, {a, c});
    }
    return path;
}

QPainterPath pathOf(LineGlyph glyph) {
    QPainterPath path;
    switch (glyph) {
    case LineGlyph::back:
        path.moveTo(20, 12);
        path.lineTo(4, 12);
        path.addPath(arrowHead({4, 12}, {11, 5}, {11, 19}));
        break;
    case LineGlyph::refresh:
        path.arcMoveTo(4, 4, 16, 16, 60);
        // Angles count anticlockwise from three o'clock, so the arc begins at about (16, 5), where
        // the arrow head sits, and runs 300 degrees round to (20, 12).
        path.arcTo(4, 4, 16, 16, 60, 300);
        path.addPath(arrowHead({16, 5}, {11, 3.5}, {17.5, 10}));
        break;
    case LineGlyph::attach:
        // A paper clip: an open loop inside a longer one.
        path.moveTo(15.5, 7);
        path.lineTo(15.5, 16.5);
        // A negative sweep goes clockwise: from (15.5, 16.5) round the bottom to (8.5, 16.5), so
        // the straight lines on both sides meet the arc without a gap.
        path.arcTo(8.5, 13, 7, 7, 0, -180);
        path.lineTo(8.5, 6);
        path.arcTo(8.5, 2.5, 10, 7, 180, -180);
        path.lineTo(18.5, 16);
        break;
    case LineGlyph::send:
        path.moveTo(3, 4);
        path.lineTo(21, 12);
        path.lineTo(3, 20);
        path.lineTo(6, 12);
        path.closeSubpath();
        path.moveTo(6, 12);
        path.lineTo(13, 12);
        break;
    case LineGlyph::download:
        path.moveTo(12, 3);
        path.lineTo(12, 15);
        path.addPath(arrowHead({12, 15}, {7, 10}, {17, 10}));
        path.moveTo(4, 16);
        path.lineTo(4, 20);
        path.lineTo(20, 20);
        path.lineTo(20, 16);
        break;
    case LineGlyph::clear:
        path.moveTo(6, 6);
        path.lineTo(18, 18);
        path.moveTo(18, 6);
        path.lineTo(6, 18);
        break;
    case LineGlyph::fullscreen:
        return corners(false);
    case LineGlyph::exitFullscreen:
        return corners(true);
    case LineGlyph::fitScreen:
        path.addPath(corners(false));
        path.addRoundedRect(8, 8, 8, 8, 1.5, 1.5);
        break;
    }
    return path;
}

} // namespace

LineIcon::LineIcon(LineGlyph glyph, QColor colour, int side, QWidget* parent)
    : QWidget(parent), glyph_(glyph), colour_(colour) {
    setFixedSize(side, side);
    // Clicks pass through to the widget beneath, so an icon inside a LineIconButton does not keep
    // them from the button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineIcon::setColour(QColor colour) {
    colour_ = colour;
    update();
}

void LineIcon::setTurns(qreal turns) {
    turns_ = turns;
    update();
}

void LineIcon::paint(QPainter& painter, LineGlyph glyph, QColor colour, qreal side) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen width is scaled too: its 2 grid units become 4 at a side of 48.
    painter.scale(side / kGrid, side / kGrid);
    QPen pen(colour, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(pathOf(glyph));
    painter.restore();
}

void LineIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal side = std::min(width(), height());
    // Back points to where the reading started, send to where it goes.
    if ((glyph_ == LineGlyph::back || glyph_ == LineGlyph::send) &&
        layoutDirection() == Qt::RightToLeft) {
        // Together these map x to side - x: at a side of 24, the tip of the back arrow moves from
        // 4 to 20.
        painter.translate(side, 0);
        painter.scale(-1, 1);
    }
    if (turns_ != 0) {
        // The centre moves to the origin for the turn and back after it; 0.25 turns are 90 degrees
        // clockwise.
        painter.translate(side / 2, side / 2);
        painter.rotate(turns_ * 360);
        painter.translate(-side / 2, -side / 2);
    }
    paint(painter, glyph_, colour_, side);
}

LineIconButton::LineIconButton(LineGlyph glyph, QColor colour, int side,
                               std::function<void()> action, QWidget* parent)
    : QToolButton(parent) {
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    icon_ = new LineIcon(glyph, colour, side);
    // The layout makes the button the icon's parent, which then deletes it.
    layout->addWidget(icon_, 0, Qt::AlignCenter);
    // The 8 extra are the margins of 4 on both sides, so the icon keeps its full side.
    setFixedSize(side + 8, side + 8);
    // Calling an empty std::function throws, so a button without an action connects nothing.
    if (action) connect(this, &QToolButton::clicked, this, [action] { action(); });
}

} // namespace halvoro
