#pragma once

#include "../ItemScreens.h"
#include "testkit/EventLoopWait.h"

#include <QPushButton>
#include <QTest>

namespace halvoro::test {

// The dialog of class T once it shows; null when none did before the hang deadline.
template <typename T> T* waitForShown() {
    T* found = nullptr;
    return test::waitUntil([&found] { return (found = shownWidget<T>()) != nullptr; }) ? found
                                                                                       : nullptr;
}

// The shown button under `root` that reads `text`, or null.
inline QPushButton* buttonReading(QWidget* root, const QString& text) {
    for (QPushButton* button : root->findChildren<QPushButton*>())
        if (button->isVisible() && button->text() == text) return button;
    return nullptr;
}

} // namespace halvoro::test
