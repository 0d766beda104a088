// The endless label roller, driven by keys.
#include "ui/toolkit/pickers/LabelRoller.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace halvoro {
namespace {

// shown() holds the label before, the current one and the one after, so at index 0 the last label
// stands first.
TEST(LabelRoller, GoesOnFromTheLastLabelToTheFirstBothWays) {
    std::vector<int> told;
    LabelRoller roller({.labels = {"a", "b", "c"}, .index = 0, .onChanged = [&told](int index) {
                            told.push_back(index);
                        }});
    EXPECT_EQ(roller.shown(), (std::array<QString, 3>{"c", "a", "b"}));
    QTest::keyClick(&roller, Qt::Key_Up);
    EXPECT_EQ(roller.current(), "c");
    QTest::keyClick(&roller, Qt::Key_PageDown);
    EXPECT_EQ(roller.current(), "c") << "three labels on: round once";
    QTest::keyClick(&roller, Qt::Key_Down);
    EXPECT_EQ(roller.shown(), (std::array<QString, 3>{"c", "a", "b"}));
    // Up goes from 0 to 2 and Down from 2 back to 0; the page step between them ends on the same
    // index and adds no entry.
    EXPECT_EQ(told, (std::vector<int>{2, 0})) << "a full turn lands where it was and tells nothing";

    // Index 5 is past the single label, which must still be the current one.
    LabelRoller single({.labels = {"only"}, .index = 5});
    EXPECT_EQ(single.current(), "only");
    single.turn(1);
    EXPECT_EQ(single.current(), "only");
}

} // namespace
} // namespace halvoro
