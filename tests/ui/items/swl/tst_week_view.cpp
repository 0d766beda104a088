/*
 * Pins down how taps on a week selector change its day mask, where the leading button lies and
 * what the callback receives. The tap tests build a view per case, size it, tap it by a simulated
 * click or through tap(), then compare days() with the expected bits. The last test hands two
 * preset masks to the screenshot gallery.
 */
#include "ui/items/swl/WeekView.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace halvoro {
namespace {

TEST(WeekView, TapsSetTheDayBitsAndLeaveTheRestAlone) {
    // Buttons start with Saturday while bits start with Sunday: button 0 flips bit 6, button 1 bit
    // 0 and button 6 bit 5, so 0x41 ^ 0x20 = 0x61.
    const struct {
        const char* name;
        int days;
        bool editable;
        int button;
        int after;
    } cases[] = {
        {"Friday joins Saturday and Sunday", 0x41, true, 6, 0x61},
        {"Saturday is bit 6", 0x00, true, 0, 0x40},
        {"Sunday is bit 0", 0x40, true, 1, 0x41},
        {"a selected day is dropped", 0x41, true, 0, 0x01},
        {"bit 7 survives", 0x81, true, 1, 0x80},
        {"a fixed view keeps its mask", 0x41, false, 6, 0x41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> reported;
        WeekView view({.editable = c.editable, .days = c.days, .onChanged = [&](int mask) {
                           reported.push_back(mask);
                       }});
        view.resize(360, 60);
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.buttonRect(c.button).center().toPoint());
        EXPECT_EQ(view.days(), c.after);
        // The callback runs once per tap, on a fixed view too, where it gets the unchanged mask
        // 0x41.
        EXPECT_EQ(reported, std::vector<int>{c.after});
        for (int i = 0; i < WeekView::kDays; ++i)
            EXPECT_EQ(view.selected()[i], (c.after & WeekView::dayBit(i)) != 0) << "button " << i;
    }
}

TEST(WeekView, SaturdayLeadsAtTheRightOrTopInEveryDirection) {
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        for (Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
            WeekView view({.axis = axis, .days = 0});
            view.setLayoutDirection(direction);
            view.resize(axis == Qt::Horizontal ? QSize(360, 60) : QSize(60, 360));
            // Both points lie 12 px inside the leading end: 360 - 348 from the right, or 12 from
            // the top.
            const QPoint lead = axis == Qt::Horizontal ? QPoint(348, 30) : QPoint(30, 12);
            QTest::mouseClick(&view, Qt::LeftButton, {}, lead);
            EXPECT_EQ(view.days(), 0x40) << direction << " " << axis;
        }
    }
}

TEST(WeekView, AFailingReceiverStillLeavesTheMaskChanged) {
    WeekView view({.days = 0, .onChanged = [](int) { throw std::runtime_error("gone"); }});
    view.resize(360, 60);
    // tap() has to keep the receiver's exception to itself: one that escaped would fail the test.
    view.tap(1);
    EXPECT_EQ(view.days(), 0x01);
}

TEST(Screenshots, WeekView) {
    using test::ScreenshotGallery;
    ScreenshotGallery::shoot("weekview", {380, 60},
                             [](const AppLocalizations&) { return new WeekView({.days = 0x41}); });
    // 0x22 is bits 1 and 5, Monday and Friday.
    ScreenshotGallery::shoot("weekview-vertical", {60, 380}, [](const AppLocalizations&) {
        return new WeekView({.axis = Qt::Vertical, .days = 0x22});
    });
}

} // namespace
} // namespace halvoro
