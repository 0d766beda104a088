/*
 * Times a left press through an event filter: the press clears long_ and starts the timer, the
 * release stops it, and a timeout with the button still down sets long_ before the callback runs.
 */
#include "ui/toolkit/controls/LongPress.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTimer>

namespace halvoro {

// The button is the parent, so this object and the captured reference do not outlive it.
LongPress::LongPress(QAbstractButton& button, std::function<void()> onLongPress, int holdMs)
    : QObject(&button), hold_(new QTimer(this)), onLongPress_(std::move(onLongPress)) {
    hold_->setSingleShot(true);
    hold_->setInterval(holdMs);
    connect(hold_, &QTimer::timeout, this, [this, &button] {
        if (!button.isDown()) return;
        long_ = true;
        if (onLongPress_) onLongPress_();
    });
    button.installEventFilter(this);
}

bool LongPress::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        long_ = false;
        hold_->start();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        hold_->stop();
    }
    // Nothing is swallowed: the button still emits its click, whose handler can ask wasLong().
    return false;
}

} // namespace halvoro
