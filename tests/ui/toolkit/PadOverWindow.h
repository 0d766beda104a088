#pragma once

#include "DialogWindow.h"
#include "ui/toolkit/controls/Keypad.h"
#include "ui/toolkit/frames/CodePads.h"

#include <QStringList>
#include <QTest>

#include <functional>

namespace halvoro::test {

// A window with one pad open over it, and whether the pad was open when it answered.
struct PadOverWindow : DialogOverWindow {
    QStringList answers;
    bool openDuringAnswer = false;

    PadOverWindow() : DialogOverWindow({1000, 800}) {}
    std::function<void(const QString&)> receiver() {
        return [this](const QString& text) {
            answers.append(text);
            openDuringAnswer = routeShowing();
        };
    }
    KeypadDialog* open(KeypadDialog* pad) {
        DialogOverWindow::open(pad);
        return pad;
    }
    // Types `digits` on the computer's keyboard and presses Enter.
    void type(KeypadDialog* pad, const QString& digits) {
        QTest::keyClicks(pad->keypad(), digits);
        QTest::keyClick(pad->keypad(), Qt::Key_Return);
    }
};

} // namespace halvoro::test
