/*
 * Reads the system time, which can jump when the computer's clock is adjusted, and leaves delayed
 * tasks to Qt's event loop.
 */
#include "core/support/Clock.h"

#include <QDateTime>
#include <QTimer>

namespace halvoro {

std::int64_t SystemClock::nowMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemClock::singleShot(std::int64_t delayMs, std::function<void()> task) {
    QTimer::singleShot(std::chrono::milliseconds(delayMs), std::move(task));
}

} // namespace halvoro
