/*
 * Drives ClockTimer from a ManualClock, so that time moves only in advance() and the tick times
 * come out exact. The callbacks record their ticks, and the tests check what a stop, a restart or
 * a destruction makes of them.
 */
#include "core/support/ClockTimer.h"
#include "testkit/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace halvoro;

TEST(ClockTimer, TicksEveryPeriodUntilStopped) {
    halvoro::test::ManualClock manualClock(0);
    auto& clock = manualClock;
    ClockTimer timer(clock);
    std::vector<std::int64_t> ticks;
    timer.start(1000, [&] { ticks.push_back(clock.nowMs()); });
    clock.advance(3500);
    timer.stop();
    clock.advance(5000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000, 3000}));
}

TEST(ClockTimer, ARestartMovesTheDeadlineWithoutPilingUpTasks) {
    halvoro::test::ManualClock manualClock(0);
    auto& clock = manualClock;
    ClockTimer timer(clock);
    std::vector<std::int64_t> ticks;
    for (int ms = 0; ms < 900; ms += 100) {
        timer.start(1000, [&] { ticks.push_back(clock.nowMs()); });
        clock.advance(100);
    }
    // Nine starts, at 0 to 800 ms, leave one task in the clock. The last one sets the deadline,
    // 800 + 1000 = 1800, and the next tick follows at 2800, before the clock halts at 2900.
    EXPECT_EQ(clock.pendingTasks(), 1u);
    clock.advance(2000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1800, 2800}));
}

TEST(ClockTimer, ARestartToANearerDeadlineIsNotLate) {
    halvoro::test::ManualClock clock(0);
    ClockTimer timer(clock);
    std::vector<std::int64_t> ticks;
    timer.start(4000, [&] { ticks.push_back(clock.nowMs()); });
    clock.advance(1000);
    // The minus sign tells this callback's ticks from those of the first, which must no longer
    // run.
    timer.start(2000, [&] { ticks.push_back(-clock.nowMs()); }); // due at 3000, not 4000
    clock.advance(2500);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{-3000}));
    clock.advance(2000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{-3000, -5000}));
}

TEST(ClockTimer, ATickMayStopRestartOrDestroyItsTimer) {
    halvoro::test::ManualClock manualClock(0);
    auto& clock = manualClock;
    auto timer = std::make_unique<ClockTimer>(clock);
    int ticks = 0;
    // The second tick destroys the timer that is running it, so the timer must not touch its own
    // members after that.
    timer->start(10, [&] {
        if (++ticks == 2) timer.reset();
    });
    clock.advance(100);
    EXPECT_EQ(ticks, 2);

    ClockTimer restarted(clock);
    std::vector<std::int64_t> at;
    restarted.start(10, [&] {
        at.push_back(clock.nowMs());
        restarted.start(50, [&] { at.push_back(clock.nowMs()); });
    });
    // The clock stands at 100 by now: the first tick comes at 110, and its restart makes the
    // period 50, hence 160, 210 and 260.
    clock.advance(200);
    EXPECT_EQ(at, (std::vector<std::int64_t>{110, 160, 210, 260}));
}
