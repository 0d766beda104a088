// The endless label roller and the two-position segmented switch, driven by keys and presses.
#include "ui/toolkit/LabelRoller.h"
#include "ui/toolkit/SegmentedSwitch.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace halvoro {
namespace {

TEST(LabelRoller, GoesOnFromTheLastLabelToTheFirstBothWays) {
    // Declared before the roller because the callback holds it by reference and so needs it to
    // outlive the roller.
    std::vector<int> told;
    LabelRoller roller({.labels = {"a", "b", "c"}, .index = 0, .onChanged = [&told](int index) {
                            told.push_back(index);
                        }});
    // The three labels shown are the previous, the current and the next one: at index 0 the
    // previous wraps round to "c".
    EXPECT_EQ(roller.shown(), (std::array<QString, 3>{"c", "a", "b"}));
    QTest::keyClick(&roller, Qt::Key_Up);
    EXPECT_EQ(roller.current(), "c");
    QTest::keyClick(&roller, Qt::Key_PageDown);
    EXPECT_EQ(roller.current(), "c") << "three labels on: round once";
    QTest::keyClick(&roller, Qt::Key_Down);
    EXPECT_EQ(roller.shown(), (std::array<QString, 3>{"c", "a", "b"}));
    // Up goes from 0 to 2 and is told, Page Down goes from 2 through 0 and 1 back to 2 and is not,
    // Down goes from 2 to 0 and is told.
    EXPECT_EQ(told, (std::vector<int>{2, 0})) << "a full turn lands where it was and tells nothing";

    // Index 5 lies outside a list of one label, yet the roller must still come up on that label,
    // and turning it must stay there.
    LabelRoller single({.labels = {"only"}, .index = 5});
    EXPECT_EQ(single.current(), "only");
    single.turn(1);
    EXPECT_EQ(single.current(), "only");
}

TEST(SegmentedSwitch, APressOnTheOtherSegmentSelectsItAndTells) {
    std::vector<int> told;
    SegmentedSwitch toggle({.labels = {"off", "on"},
                            .position = 1,
                            .onChanged = [&told](int position) { told.push_back(position); }});
    toggle.show();
    QTest::mouseClick(toggle.segment(1), Qt::LeftButton);
    EXPECT_TRUE(told.empty()) << "already selected";
    QTest::mouseClick(toggle.segment(0), Qt::LeftButton);
    EXPECT_EQ(toggle.position(), 0);
    toggle.setPosition(1);
    // The one entry comes from the press on segment 0; setPosition(1) moved the switch without
    // adding a 1.
    EXPECT_EQ(told, std::vector<int>{0}) << "set by the program: not told";
    EXPECT_EQ(toggle.position(), 1);
    EXPECT_EQ(toggle.segment(0)->text(), "off");
}

} // namespace
} // namespace halvoro
