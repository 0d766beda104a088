/*
 * Reports drops to a DropLog under a manual clock and reads the captured log to see which were
 * written and which only counted.
 */
#include "core/link/DropLog.h"
#include "testkit/CapturedLog.h"
#include "testkit/ManualClock.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(DropLog, LogsTheFirstDropOfABurstAndCountsTheRestAfterAQuietSpell) {
    CapturedLog log;
    halvoro::test::ManualClock clock;
    DropLog drops(clock);
    for (int i = 0; i < 1000; ++i) {
        drops.dropped(5, "forged");
        clock.advance(1);
    }
    drops.dropped(6, "forged");
    drops.dropped(5, "replayed");
    // One line each for board 5 forged, board 6 forged and board 5 replayed: bursts are told apart
    // by board and by reason.
    EXPECT_EQ(log.text().count(QStringLiteral("dropped")), 3) << log.text().toStdString();
    clock.advance(DropLog::kQuietMs);
    drops.dropped(5, "forged");
    // Of the 1000 drops in the loop the first was logged, which leaves 999 to count.
    EXPECT_TRUE(
        log.text().contains(QStringLiteral("board 5: forged dropped (and 999 more before)")))
        << log.text().toStdString();
}
