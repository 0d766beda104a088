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

// Waits up to two seconds for a widget of type `T` to show; null when none did.
template <typename T> T* waitShown() {
    T* found = nullptr;
    runEventsUntil([&found] { return (found = shownWidget<T>()) != nullptr; }, 2000);
    return found;
}

} // namespace halvoro::test
