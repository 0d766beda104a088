/*
 * Checks a section that opens and closes its content by a factor between 0 and 1, with the height
 * of its size hint following that factor. The animation runs in real time, so the tests turn the
 * event loop until the factor arrives at its end value and only then look at the settled state.
 */
#include "testkit/EventLoopWait.h"
#include "ui/toolkit/controls/ExpandableSection.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

QLabel* block() {
    auto* label = new QLabel("A form block");
    // A fixed height makes the fully open size hint exactly 80, whatever the font.
    label->setFixedHeight(80);
    return label;
}

TEST(ExpandableSection, OpensAndClosesOverHalfASecond) {
    ExpandableSection section(block(), false);
    EXPECT_EQ(section.sizeHint().height(), 0);
    EXPECT_EQ(section.animation().duration(), 500);
    section.setExpand(true);
    ASSERT_TRUE(test::waitUntil([&] { return section.sizeFactor() == 1.0; }));
    EXPECT_EQ(section.sizeHint().height(), 80);
    section.setExpand(false);
    ASSERT_TRUE(test::waitUntil([&] { return section.sizeFactor() == 0.0; }));
    EXPECT_EQ(section.sizeHint().height(), 0);
}

TEST(ExpandableSection, AnUnchangedFlagChangesNothingAndAnOpenSectionAnimatesFromNothing) {
    ExpandableSection closed(block(), false);
    closed.setExpand(false);
    EXPECT_NE(closed.animation().state(), QAbstractAnimation::Running);

    ExpandableSection open(block(), true);
    EXPECT_EQ(open.animation().state(), QAbstractAnimation::Running);
    // The event loop has not turned since the constructor, so the opening has barely begun.
    EXPECT_LT(open.sizeFactor(), 1.0);
    ASSERT_TRUE(test::waitUntil([&] { return open.sizeFactor() == 1.0; }));
    open.setExpand(true);
    EXPECT_NE(open.animation().state(), QAbstractAnimation::Running);
}

TEST(Screenshots, ExpandableSection) {
    test::ScreenshotGallery::shoot(
        "expandable", {240, 100},
        [](const AppLocalizations&) {
            auto* holder = new QWidget;
            auto* section = new ExpandableSection(block(), true, holder);
            // The picture is of the open state, so the factor has to reach 1 before the holder is
            // handed over.
            test::waitUntil([&] { return section->sizeFactor() == 1.0; });
            section->setGeometry(0, 10, 240, 80);
            return holder;
        },
        [](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("A form block"));
        });
}

} // namespace
} // namespace halvoro
