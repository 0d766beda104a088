/*
 * Replays counter sequences against ReceivedCounters, which takes a counter at most once and
 * remembers the 32 places below the highest. fresh() only asks, accept() records and reset()
 * forgets, so the loop calls accept() just for counters that fresh() lets through.
 */
#include "core/model/board/ReceivedCounters.h"

#include <gtest/gtest.h>

#include <vector>

using namespace halvoro;

TEST(ReceivedCounters, TakesEachCounterOnceWithinThirtyTwoBelowTheHighest) {
    struct Step {
        std::int64_t counter;
        bool fresh;
    };
    // With 40 as highest, 8 is 32 below and still taken, while 7 is 33 below and refused although
    // never seen. In the jump from 10 to 42, 10 lands on that last place and is known as a repeat;
    // from 10 to 43 it falls outside.
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"the first counter, whatever it is", {{7, true}, {7, false}, {0, true}}},
        {"in order, then every one again",
         {{1, true}, {2, true}, {3, true}, {1, false}, {3, false}}},
        {"out of order within the window",
         {{40, true}, {9, true}, {8, true}, {7, false}, {9, false}}},
        {"a jump of exactly 32 keeps the old highest as the last bit",
         {{10, true}, {42, true}, {10, false}, {11, true}}},
        {"a jump of 33 forgets it, and it is too old anyway",
         {{10, true}, {43, true}, {10, false}}},
        {"a large jump", {{5, true}, {4'000'000'000, true}, {3'999'999'999, true}, {5, false}}},
        {"the top of the 32-bit range",
         {{0xFFFFFFFE, true}, {0xFFFFFFFF, true}, {0xFFFFFFFF, false}}},
    };
    for (const auto& c : cases) {
        ReceivedCounters counters;
        for (const Step& step : c.steps) {
            EXPECT_EQ(counters.fresh(step.counter), step.fresh) << c.what << ": " << step.counter;
            if (counters.fresh(step.counter)) counters.accept(step.counter);
        }
        counters.reset();
        EXPECT_TRUE(counters.fresh(c.steps.front().counter))
            << c.what << ": a new key, a new count";
    }
}
