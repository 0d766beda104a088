#pragma once

#include "testkit/EventLoopWait.h"

#include <QApplication>
#include <QWidget>

namespace halvoro::test {

// The shown widget of type `T` (a dialog's form or content), or null.
template <typename T> T* shownWidget() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* found = dynamic_cast<T*>(widget); found && found->isVisible()) return found;
    return nullptr;
}

// Waits for a widget of type `T` to show; null when none did before the hang deadline.
template <typename T> T* waitShown() {
    T* found = nullptr;
    test::waitUntil([&found] { return (found = shownWidget<T>()) != nullptr; });
    return found;
}

} // namespace halvoro::test
