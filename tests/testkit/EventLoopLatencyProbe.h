#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace halvoro::test {

// How long the event loop was kept from running a 5 ms timer: the longest delay of a tick past
// its due time, while this object lives. A window whose loop stalls longer than a frame (16 ms)
// freezes visibly.
class EventLoopLatencyProbe {
public:
    static constexpr int kTickMs = 5;

    EventLoopLatencyProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_,
                         [this] { longestMs_ = std::max(longestMs_, since_.restart() - kTickMs); });
        since_.start();
        timer_.start(kTickMs);
    }

    qint64 longestStallMs() const { return std::max(longestMs_, since_.elapsed() - kTickMs); }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longestMs_ = 0;
};

} // namespace halvoro::test
