#pragma once

#include <QAnimationDriver>
#include <QBasicTimer>

class QObject;

namespace halvoro::test {

// The clock of every Qt animation in the screen tests, installed by their main: an animation
// moves by frames of 16 ms, one per tick of this clock's timer, however long the machine took
// between two ticks. A loaded machine slows an animation down but never skips it to its end, and
// a test that must see an animation at a point moves the clock itself with step().
class AnimationClock final : public QAnimationDriver {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 16;

    // The clock installed for the screen tests.
    static AnimationClock& installed();

    // Lets the animations started since the event loop last ran join, then moves every animation
    // `ms` on, frame by frame, at once.
    void step(int ms);
    // Steps until no animation under `root` that ends by itself runs (a dialog's entrance, a
    // section unfolding, a page sliding), however long each takes; endless ones (a turning fan)
    // only move on.
    void settle(const QObject* root);

    qint64 elapsed() const override { return now_; }

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent* event) override;

private:
    void frame(int ms);

    QBasicTimer ticks_;
    qint64 now_ = 0;
};

} // namespace halvoro::test
