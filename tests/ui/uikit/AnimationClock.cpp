#include "ui/uikit/AnimationClock.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoro::test {
namespace {

AnimationClock* installedClock = nullptr;

// Longer than any animation of the screens that ends by itself: reaching it means one never ends.
constexpr int kLongestSettleMs = 60'000;

bool endsRunning(const QObject* root) {
    for (const QAbstractAnimation* animation : root->findChildren<QAbstractAnimation*>())
        if (animation->state() == QAbstractAnimation::Running && animation->totalDuration() >= 0)
            return true;
    return false;
}

} // namespace

AnimationClock& AnimationClock::installed() {
    if (!installedClock) {
        installedClock = new AnimationClock;
        installedClock->install();
    }
    return *installedClock;
}

void AnimationClock::step(int ms) {
    // An animation started joins its timers through two queued calls, one after the other.
    for (int round = 0; round < 2; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    for (int left = ms; left > 0; left -= kFrameMs)
        frame(std::min(left, kFrameMs));
}

void AnimationClock::settle(const QObject* root) {
    step(0);
    for (int stepped = 0; endsRunning(root); stepped += kFrameMs) {
        if (stepped > kLongestSettleMs) {
            ADD_FAILURE() << "an animation that should end runs on and on";
            return;
        }
        frame(kFrameMs);
    }
}

void AnimationClock::frame(int ms) {
    // A step while no animation runs moves nothing: time counted then would be taken back when
    // the next animation starts the clock from 0, and that one would stand still until it caught
    // up.
    if (!isRunning()) return;
    now_ += ms;
    advance();
}

void AnimationClock::start() {
    now_ = 0;
    ticks_.start(kFrameMs, Qt::PreciseTimer, this);
    QAnimationDriver::start();
}

void AnimationClock::stop() {
    ticks_.stop();
    QAnimationDriver::stop();
}

void AnimationClock::timerEvent(QTimerEvent* event) {
    if (event->timerId() == ticks_.timerId())
        frame(kFrameMs);
    else
        QAnimationDriver::timerEvent(event);
}

} // namespace halvoro::test
