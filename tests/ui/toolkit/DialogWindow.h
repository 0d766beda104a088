#pragma once

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/DialogRoute.h"

#include <QWidget>

#include <memory>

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

} // namespace halvoro::test
