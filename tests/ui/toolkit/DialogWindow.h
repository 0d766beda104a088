#pragma once

#include "testkit/EventLoopWait.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace halvoro::test {

// A shown window of 1280 × 800 for dialogs to open over, and the dark colours they take.
inline std::unique_ptr<QWidget> dialogWindow() {
    auto window = std::make_unique<QWidget>();
    window->resize(1280, 800);
    window->show();
    return window;
}
inline const ThemeColors& darkColors() {
    static const ThemeColors colors = ThemeColors::forMode(true);
    return colors;
}

// A shown window with one dialog route over it, and whether that route still shows.
struct DialogOverWindow {
    QWidget window;
    QPointer<DialogRoute> route;

    explicit DialogOverWindow(QSize size) {
        window.resize(size);
        window.show();
    }
    void open(QWidget* content, DialogRoute::Options options = {}) {
        route = DialogRoute::open(&window, content, options);
    }
    bool routeShowing() const { return route && route->isVisible(); }
    // Waits until the route has gone.
    bool closed() {
        return test::waitUntil([this] { return route.isNull(); });
    }
};

// Whether each answer came after its dialog had closed.
struct Answers {
    QDialog* dialog = nullptr;
    std::vector<bool> closedFirst;
    void heard() { closedFirst.push_back(dialog && !dialog->isVisible()); }
};

} // namespace halvoro::test
