#pragma once

#include "../ItemScreens.h"

#include <QPushButton>
#include <QTest>

namespace halvoro::test {

// The dialog of class T once it shows, waiting up to five seconds; null when none did.
template <typename T> T* waitForShown() {
    T* found = nullptr;
    return QTest::qWaitFor([&found] { return (found = shownWidget<T>()) != nullptr; }, 5000)
               ? found
               : nullptr;
}

// The shown button under `root` that reads `text`, or null.
inline QPushButton* buttonReading(QWidget* root, const QString& text) {
    for (QPushButton* button : root->findChildren<QPushButton*>())
        if (button->isVisible() && button->text() == text) return button;
    return nullptr;
}

} // namespace halvoro::test
