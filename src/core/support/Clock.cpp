#include "core/support/Clock.h"

#include <QDateTime>
#include <QTimer>

namespace halvoro {
namespace {

class SystemClock final : public Clock {
public:
    std::int64_t nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    void singleShot(std::int64_t delayMs, std::function<void()> task) override {
        QTimer::singleShot(std::chrono::milliseconds(delayMs), std::move(task));
    }
};

SystemClock systemClock;
Clock* current = &systemClock;

} // namespace

Clock& clock() {
    return *current;
}

void setClock(Clock* replacement) {
    current = replacement ? replacement : &systemClock;
}

} // namespace halvoro
