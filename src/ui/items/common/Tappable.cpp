/*
 * Makes a plain widget answer taps through an event filter that is the widget's child, and so is
 * deleted with it.
 */
#include "ui/items/common/Tappable.h"

#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace halvoro {
namespace {

class TapFilter : public QObject {
public:
    TapFilter(QWidget* widget, std::function<void()> action)
        : QObject(widget), widget_(widget), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_) return false;
        if (event->type() == QEvent::MouseButtonPress) return true;
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto* release = static_cast<QMouseEvent*>(event);
        // Qt sends the release here even when the pointer has left the widget, hence the test
        // against its rectangle.
        if (release->button() == Qt::LeftButton &&
            widget_->rect().contains(release->position().toPoint()))
            action_();
        return true;
    }

private:
    QWidget* widget_;
    std::function<void()> action_;
};

} // namespace

// On a second call for the same widget the newer action wins, as the filter installed last runs
// first and takes the events.
void onTap(QWidget* widget, std::function<void()> action) {
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(new TapFilter(widget, std::move(action)));
}

} // namespace halvoro
