#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <thread>

namespace halvoro::test {

// Runs the event loop until `done` holds; false when it did not within `waitMs`. It wakes on
// every event, where QTest::qWaitFor sleeps 10 ms between rounds: work paced in milliseconds
// (a transfer's frames) would otherwise run ten times slower than in the program. It looks at
// `done` every 10 ms too, for a state that changes without an event here (another process's file).
inline bool runEventsUntil(const std::function<bool()>& done, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    QTimer wakeAtDeadline;
    wakeAtDeadline.start(waitMs);
    QTimer look;
    look.start(10);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// `ms` stretched by how loaded the machine is now: by its runnable tasks per core, when more
// than one. A loaded machine runs each test slower by about that much.
inline int scaledMs(int ms) {
    double load = 0;
    if (::getloadavg(&load, 1) != 1) load = 0;
    const double perCore = load / std::max(1u, std::thread::hardware_concurrency());
    return int(ms * std::clamp(perCore, 1.0, 10.0));
}

// The deadline of a wait for a state, which only ends a hang: the wait ends the moment the state
// holds, so a passing run never comes near it, however loaded the machine.
constexpr int kHangMs = 60'000;
inline int hangDeadlineMs() {
    return scaledMs(kHangMs);
}

// Runs the event loop until `done` holds; false (a hang) only after hangDeadlineMs().
inline bool waitUntil(const std::function<bool()>& done) {
    return runEventsUntil(done, hangDeadlineMs());
}

// Runs what the event loop holds now (posted events, queued calls, deferred steps) and what those
// post in turn, `rounds` deep: a turn of the loop however long it takes, never a span of time.
// For a check that nothing happened, after everything the code could have deferred.
inline void runPending(int rounds = 3) {
    for (int round = 0; round < rounds; ++round) {
        bool reached = false;
        const QObject context;
        QTimer::singleShot(0, &context, [&reached] { reached = true; });
        waitUntil([&reached] { return reached; });
    }
}

} // namespace halvoro::test
