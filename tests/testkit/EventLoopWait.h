#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

namespace halvoro::test {

// Runs the event loop until `done` holds; false when it did not within `waitMs`. It wakes on
// every event, where QTest::qWaitFor sleeps 10 ms between rounds: work paced in milliseconds
// (a transfer's frames) would otherwise run ten times slower than in the program.
inline bool runEventsUntil(const std::function<bool()>& done, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    QTimer wakeAtDeadline;
    wakeAtDeadline.start(waitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace halvoro::test
