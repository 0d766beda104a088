// The two-position segmented switch, driven by presses.
#include "ui/toolkit/controls/SegmentedSwitch.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace halvoro {
namespace {

// Only a press that changes the position is told. The list of told positions holds a single 0 at
// the end, although the switch has gone from 1 to 0 and back to 1, because the way back was set by
// setPosition().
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
    EXPECT_EQ(told, std::vector<int>{0}) << "set by the program: not told";
    EXPECT_EQ(toggle.position(), 1);
    EXPECT_EQ(toggle.segment(0)->text(), "off");
}

} // namespace
} // namespace halvoro
