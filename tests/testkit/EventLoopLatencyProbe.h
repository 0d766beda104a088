#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace halvoro::test {

// How long the event loop was kept from running a 5 ms timer: the longest delay of a tick past
// its due time, while this object lives. A window whose loop stalls longer than a frame (16 ms)
// freezes visibly.
class EventLoopLatencyProbe {
public:
    static constexpr int kTickMs = 5;

    EventLoopLatencyProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            const qint64 late = std::max<qint64>(0, since_.restart() - kTickMs);
            longestMs_ = std::max(longestMs_, late);
            lateness_.push_back(late);
        });
        since_.start();
        timer_.start(kTickMs);
    }

    qint64 longestStallMs() const { return std::max(longestMs_, since_.elapsed() - kTickMs); }
    // The lateness of ticks that `fraction` (0 to 1) of the ticks did not exceed.
    qint64 percentileMs(double fraction) const {
        if (lateness_.empty()) return 0;
        std::vector<qint64> sorted = lateness_;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, std::size_t(fraction * double(sorted.size())))];
    }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longestMs_ = 0;
    std::vector<qint64> lateness_;
};

} // namespace halvoro::test
