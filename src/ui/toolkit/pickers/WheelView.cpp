/*
 * Draws a wheel of entries and turns it by mouse wheel, drag or keys. Each kind of input is
 * reduced to a whole number of steps and passed to turn(), which wraps or clamps the index, asks
 * for a repaint and then calls indexChanged(). Wheel movement and dragging keep what is left over
 * from a whole step, so slow motion adds up. Subclasses supply the text through label().
 */
#include "ui/toolkit/pickers/WheelView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace halvoro {

// `count_` is raised to at least 1 before `index_` is clamped with it, which also keeps the modulo
// operations from dividing by zero; this relies on `count_` being declared first.
WheelView::WheelView(int count, int index, bool endless, QWidget* parent)
    : QWidget(parent), count_(std::max(1, count)), index_(std::clamp(index, 0, count_ - 1)),
      endless_(endless) {
    setFocusPolicy(Qt::WheelFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

std::array<std::optional<int>, 3> WheelView::shownIndices() const {
    std::array<std::optional<int>, 3> slots;
    for (int k = 0; k < 3; ++k) {
        // At index 0 of 5 entries an endless wheel shows 4, 0, 1: -1 % 5 is -1 in C++, so the
        // count is added before the second modulo. A wheel that stops leaves the first slot empty.
        const int i = index_ + k - 1;
        if (endless_)
            slots[k] = (i % count_ + count_) % count_;
        else if (i >= 0 && i < count_)
            slots[k] = i;
    }
    return slots;
}

void WheelView::turn(int steps) {
    const int next = endless_ ? ((index_ + steps) % count_ + count_) % count_
                              : std::clamp(index_ + steps, 0, count_ - 1);
    // A push against an end, or a full circle on an endless wheel, lands on the same entry and
    // notifies nobody.
    if (next == index_) return;
    index_ = next;
    update();
    indexChanged();
}

void WheelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    // Centres the three cells: at a height of 250 they start at 50, 100 and 150.
    const double top = (height() - 3.0 * kItemHeight) / 2;
    const auto slots = shownIndices();
    for (int k = 0; k < 3; ++k) {
        if (!slots[k]) continue;
        const QRectF cell(0, top + k * kItemHeight, width(), kItemHeight);
        QFont text = font();
        text.setPixelSize(k == 1 ? 24 : 18);
        text.setBold(k == 1);
        painter.setFont(text);
        QColor pen = ink;
        if (k != 1) pen.setAlphaF(0.5);
        painter.setPen(pen);
        painter.drawText(cell, Qt::AlignCenter, label(*slots[k]));
    }
    // Lines above and below the selected entry.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
    const double mid = top + kItemHeight;
    const double inset = std::max(0.0, (width() - kItemWidth) / 2.0);
    painter.drawLine(QPointF(inset, mid), QPointF(width() - inset, mid));
    painter.drawLine(QPointF(inset, mid + kItemHeight),
                     QPointF(width() - inset, mid + kItemHeight));
}

void WheelView::wheelEvent(QWheelEvent* event) {
    // One notch (120) per entry; a turn towards the user moves to later entries.
    wheelRemainder_ += event->angleDelta().y();
    // Division truncates towards zero, so the remainder keeps its sign: three turns of 50 give one
    // step and leave 30.
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    turn(-steps);
    event->accept();
}

void WheelView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragFrom_ = event->position().y();
}

void WheelView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return;
    // Every item height the pointer travels up shows the next entry.
    const int steps = static_cast<int>((*dragFrom_ - event->position().y()) / kItemHeight);
    if (steps == 0) return;
    *dragFrom_ -= steps * kItemHeight;
    // The drag's start has already moved by whole steps: from 200 to 90 is 110 pixels, two steps,
    // with 10 carried over. It moves even when the wheel is stopped at an end, so dragging back
    // responds without first making up the excess.
    turn(steps);
}

void WheelView::mouseReleaseEvent(QMouseEvent*) {
    dragFrom_.reset();
}

void WheelView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down:
        return turn(1);
    case Qt::Key_Up:
        return turn(-1);
    case Qt::Key_PageDown:
        return turn(3);
    case Qt::Key_PageUp:
        return turn(-3);
    default:
        // The base class ignores the key, which lets it travel on to the parent widget.
        QWidget::keyPressEvent(event);
    }
}

} // namespace halvoro
