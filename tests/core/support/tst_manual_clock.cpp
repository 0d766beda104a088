/*
 * Checks that ManualClock runs its tasks inside advance(), in the order they fall due.
 */
#include "testkit/ManualClock.h"

#include <gtest/gtest.h>

#include <vector>

using halvoro::test::ManualClock;

TEST(ManualClock, RunsDueTasksInTimeOrderIncludingOnesScheduledByTasks) {
    ManualClock clock(1000);
    std::vector<int> order;
    clock.singleShot(300, [&] { order.push_back(3); });
    clock.singleShot(100, [&] {
        order.push_back(1);
        clock.singleShot(100, [&] { order.push_back(2); }); // due at 1200
    });
    clock.singleShot(500, [&] { order.push_back(5); });
    // The clock goes to 1300. The task due right then still runs, the nested one at 1200 comes
    // before it, and the one at 1500 waits.
    clock.advance(300);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(clock.nowMs(), 1300);
    EXPECT_EQ(clock.pendingTasks(), 1u);
}
