#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace halvoro::test {

// Counts the paints of one widget: a repaint the widget asked for itself, told apart from none.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace halvoro::test
