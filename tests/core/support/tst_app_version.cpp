/*
 * Checks how biggerThan orders dotted version texts, by a table of pairs with the answer expected
 * for the first over the second.
 */
#include "core/support/AppVersion.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(AppVersion, BiggerThanComparesNumberByNumber) {
    struct Case {
        const char* version;
        const char* other;
        bool bigger;
    };
    // Equal versions give false both ways, as 11.1 and 11.1.0 do. A text that does not parse gives
    // false on either side, so a false answer does not mean that the first one is older.
    const Case cases[] = {
        {"11.2.0", "11.1.9", true},   {"11.1.9", "11.2.0", false},
        {"11.1.6", "11.1.6", false},  {"11.1.10", "11.1.9", true}, // numbers, not text
        {"11.1.9", "11.1.10", false}, {"12", "11.9.9", true},
        {"11.1.1", "11.1", true}, // a missing number is 0
        {"11.1", "11.1.1", false},    {"11.1.0", "11.1", false},
        {"11.1", "11.1.0", false},    {"011.1", "10.9", true},
        {"11.1.6", "0.0.0", true},    {"0.0.0", "11.1.6", false},
        {"11.1.a", "11.1.0", false}, // not a number
        {"11.2", "11.x", false},      {"11..2", "11.1", false},
        {"11.2", "", false},          {"", "0", false},
        {"-1.0", "0", false},         {"11.2 ", "11.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppVersion{c.version}.biggerThan(AppVersion{c.other}), c.bigger)
            << c.version << " over " << c.other;
}
