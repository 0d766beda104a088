/*
 * Shows a column of three numbers with the selected one in the middle, and lets the wheel, a drag
 * or the keys move it. The selection is held as an index, and a number is derived as min + index *
 * step. The input handlers all convert their input to whole steps and pass them to turn(), the one
 * place that limits the index, repaints and reports a change.
 */
#include "ui/toolkit/NumberWheel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace halvoro {

NumberWheel::NumberWheel(Options options, QWidget* parent) : QWidget(parent), options_(options) {
    // A step of at least 1 keeps the division below from dividing by zero.
    options_.step = std::max(1, options_.step);
    options_.max = std::max(options_.min, options_.max);
    const int from = std::clamp(options_.value, options_.min, options_.max);
    // The start value snaps to the nearest step: with min 0 and step 5, 12 gives 2.4, so index 2
    // and the number 10.
    index_ = static_cast<int>(std::lround(double(from - options_.min) / options_.step));
    index_ = std::clamp(index_, 0, count() - 1);
    setFocusPolicy(Qt::WheelFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

std::vector<int> NumberWheel::values() const {
    std::vector<int> all;
    for (int i = 0; i < count(); ++i)
        all.push_back(options_.min + i * options_.step);
    return all;
}

// The middle slot is the selection. At index 0 the first slot stays empty, and at the last index
// the third does.
std::array<std::optional<int>, 3> NumberWheel::shown() const {
    std::array<std::optional<int>, 3> slots;
    for (int k = 0; k < 3; ++k) {
        const int i = index_ + k - 1;
        if (i >= 0 && i < count()) slots[k] = options_.min + i * options_.step;
    }
    return slots;
}

void NumberWheel::turn(int steps) {
    const int next = std::clamp(index_ + steps, 0, count() - 1);
    // Pushing against either end reports nothing.
    if (next == index_) return;
    index_ = next;
    update();
    if (options_.onChanged) options_.onChanged(value());
}

void NumberWheel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    // In a widget lower than three rows this is negative, so the rows overhang equally at both
    // ends and the selection stays centred.
    const double top = (height() - 3.0 * kItemHeight) / 2;
    const auto slots = shown();
    for (int k = 0; k < 3; ++k) {
        if (!slots[k]) continue;
        const QRectF cell(0, top + k * kItemHeight, width(), kItemHeight);
        QFont number = font();
        number.setPixelSize(k == 1 ? 24 : 18);
        number.setBold(k == 1);
        painter.setFont(number);
        QColor pen = ink;
        if (k != 1) pen.setAlphaF(0.5);
        painter.setPen(pen);
        painter.drawText(cell, Qt::AlignCenter, QString::number(*slots[k]));
    }
    // Lines above and below the selected number.
    QColor line = palette().color(QPalette::Highlight);
    painter.setPen(QPen(line, 1.5));
    const double mid = top + kItemHeight;
    const double inset = std::max(0.0, (width() - kItemWidth) / 2.0);
    painter.drawLine(QPointF(inset, mid), QPointF(width() - inset, mid));
    painter.drawLine(QPointF(inset, mid + kItemHeight),
                     QPointF(width() - inset, mid + kItemHeight));
}

void NumberWheel::wheelEvent(QWheelEvent* event) {
    // One notch (120) per number; a turn towards the user moves to larger numbers.
    wheelRemainder_ += event->angleDelta().y();
    // Small deltas from a touchpad add up: three of 50 make 150, which gives one step and leaves
    // 30 for the next event.
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    turn(-steps);
    event->accept();
}

void NumberWheel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragFrom_ = event->position().y();
}

void NumberWheel::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return;
    // Every item height the pointer travels up shows the next number.
    const int steps = static_cast<int>((*dragFrom_ - event->position().y()) / kItemHeight);
    // dragFrom_ stays put until a whole row is covered, so slow movement still counts. After 2.5
    // rows it moves by 2 and the half row carries over.
    if (steps == 0) return;
    *dragFrom_ -= steps * kItemHeight;
    turn(steps);
}

void NumberWheel::mouseReleaseEvent(QMouseEvent*) {
    dragFrom_.reset();
}

void NumberWheel::keyPressEvent(QKeyEvent* event) {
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
        // The base class ignores the event, so other keys can reach the parent widget.
        QWidget::keyPressEvent(event);
    }
}

} // namespace halvoro
