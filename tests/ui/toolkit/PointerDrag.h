#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace halvoro::test {

// One mouse event with the left button held (or just let go), straight to `widget`.
inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses at `from`, moves by way of the midpoint to `to` and lets go there; the points may lie
// outside the widget, as when the pointer leaves it while dragging.
inline void drag(QWidget* widget, QPointF from, QPointF to) {
    sendMouse(widget, QEvent::MouseButtonPress, from);
    sendMouse(widget, QEvent::MouseMove, (from + to) / 2);
    sendMouse(widget, QEvent::MouseMove, to);
    sendMouse(widget, QEvent::MouseButtonRelease, to);
}

} // namespace halvoro::test
