#pragma once

#include "testkit/EventLoopWait.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QList>
#include <QWidget>

namespace halvoro::test {

// The widget of class `T` in the topmost dialog over `window`, once one shows there; null when
// none shows before the wait gives up. Found by its class, so that forms without a meta-object
// of their own are found too.
template <typename T> T* waitForDialogWidget(QWidget* window) {
    T* found = nullptr;
    waitUntil([&] {
        found = nullptr;
        DialogRoute* top = DialogRoute::topmostOver(window);
        for (QWidget* child : top ? top->findChildren<QWidget*>() : QList<QWidget*>())
            if ((found = dynamic_cast<T*>(child))) break;
        return found != nullptr;
    });
    return found;
}

} // namespace halvoro::test
