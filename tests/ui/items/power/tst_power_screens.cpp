// The voltage manager driven through its widgets: its poll while it shows, its wheels and what
// the confirm button sends, and the readings it shows.
#include "../ItemScreens.h"
#include "core/model/items/power/Power.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/items/power/PowerDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Holds the protector and its manager dialog on a clock the tests move by hand, and builds the
// telegrams they expect. Reports go in through onUpdateItem, edits through the wheels and the
// confirm button, and results come out of the dialog's widgets or telegrams(). Since telegrams()
// returns what was sent since its last call, each check covers just the steps after the one
// before.
struct PowerWorld : test::KindScreens<Power, PowerDialog> {
    PowerWorld() : KindScreens(ItemTypes::power) {}
    std::shared_ptr<Power> power() { return item(); }
    std::string readRequest() { return Json{{"id", power()->id}, {"com", 17}}.dump(); }
    // The voltage is a distance from 220 without a sign, and com tells the limits apart: 3 for the
    // high one, 4 for the low one. A high limit of 260 and a low limit of 180 therefore both carry
    // 40.
    std::string limit(int com, int volt) {
        return Json{{"id", power()->id}, {"com", com}, {"volt", volt}}.dump();
    }
};

TEST(PowerDialog, AsksForTheReadingsAtOnceAndEveryThreeSecondsOnlyWhileItShows) {
    PowerWorld world;
    // Half a minute is ten poll periods, long enough for a stray poll to show up.
    world.items.app.clock.advance(30'000);
    EXPECT_TRUE(world.telegrams().empty()) << "no protector is polled while no manager shows";

    auto* dialog = new PowerDialog(world.power(), world.context);
    // Building the dialog is not enough to start the poll; it starts when the dialog becomes
    // visible.
    EXPECT_FALSE(dialog->polling()) << "not before it shows";
    world.over.open(dialog);
    ASSERT_TRUE(test::waitUntil([dialog] { return dialog->isVisible(); }));
    EXPECT_EQ(world.telegrams(), std::vector<std::string>{world.readRequest()});
    // Stopping one millisecond short and then adding it pins the period at exactly 3000 ms.
    world.items.app.clock.advance(2999);
    EXPECT_TRUE(world.telegrams().empty());
    world.items.app.clock.advance(1);
    EXPECT_EQ(world.telegrams(), std::vector<std::string>{world.readRequest()});
    // A second full period shows that the poll repeats rather than firing once.
    world.items.app.clock.advance(3000);
    EXPECT_EQ(world.telegrams().size(), 1u);

    DialogRoute::closeEnclosing(dialog);
    // The clock moves on after the dialog has gone from view, so the silence that follows is that
    // of a closed manager.
    ASSERT_TRUE(test::waitUntil([] { return !test::shownWidget<PowerDialog>(); }));
    world.items.app.clock.advance(30'000);
    EXPECT_TRUE(world.telegrams().empty()) << "closing stops the poll";
}

TEST(PowerDialog, WheelsShowTheReportedLimitsWithinTheirRanges) {
    PowerWorld world;
    auto* dialog = world.openDialog();
    // The rows depend on their order, because all reports go to one item. An empty report leaves
    // the starting limits of 250 and 180. The third row's 229 and 169 lie one below the wheels'
    // lowest values, so the wheels stay at the second row's 240 and 200. Values too high land on
    // the top instead: 300 becomes 271 and 250 becomes 213.
    const struct {
        const char* report;
        int high, low;
    } cases[] = {
        {"{}", 250, 180},
        {R"({"high": 240, "low": 200})", 240, 200},
        {R"({"high": 229, "low": 169})", 240, 200},
        {R"({"high": 230, "low": 170})", 230, 170},
        {R"({"high": 300, "low": 250})", 271, 213},
    };
    for (const auto& c : cases) {
        world.power()->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(dialog->highWheel()->value(), c.high) << c.report;
        EXPECT_EQ(dialog->lowWheel()->value(), c.low) << c.report;
    }
    EXPECT_FALSE(dialog->confirmButton()->isVisible()) << "nothing edited";
    EXPECT_TRUE(world.telegrams().empty()) << "showing a limit sends nothing";
}

TEST(PowerDialog, ConfirmSendsTheEditedLimitsAsTheirDistanceFrom220) {
    PowerWorld world;
    auto* dialog = world.openDialog();
    // turn() moves the wheel by a number of steps, not to a value: 250 plus 10 is 260.
    dialog->highWheel()->turn(10);
    EXPECT_EQ(dialog->highWheel()->value(), 260);
    ASSERT_TRUE(dialog->confirmButton()->isVisible());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(world.telegrams(), std::vector<std::string>{world.limit(3, 40)})
        << "the low limit was not touched";
    EXPECT_FALSE(dialog->confirmButton()->isVisible());
    EXPECT_EQ(dialog->highWheel()->value(), 250) << "the board's limit until it reports the new";
    // A report with just the high limit is enough to move its wheel.
    world.power()->onUpdateItem(parseJson(R"({"high": 260})"));
    EXPECT_EQ(dialog->highWheel()->value(), 260);

    // A touch alone edits the limit the wheel shows.
    QTest::mousePress(dialog->lowWheel(), Qt::LeftButton);
    QTest::mouseRelease(dialog->lowWheel(), Qt::LeftButton);
    ASSERT_TRUE(dialog->confirmButton()->isVisible());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // The untouched low limit is 180, and 220 - 180 gives 40.
    EXPECT_EQ(world.telegrams(), std::vector<std::string>{world.limit(4, 40)});

    dialog->lowWheel()->turn(-5);
    dialog->highWheel()->turn(-25);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // The wheels now stand at 260 - 25 = 235 and 180 - 5 = 175, so the distances are 15 and 45.
    // The high limit is sent first although the low wheel was turned first.
    EXPECT_EQ(world.telegrams(),
              (std::vector<std::string>{world.limit(3, 15), world.limit(4, 45)}));
}

TEST(PowerDialog, ShowsTheReadingsAndTheSourceInUseOnlyFromAWholeReport) {
    PowerWorld world;
    auto* dialog = world.openDialog();
    const QString green = QStringLiteral("color: %1;").arg(cssColor(QColor(0x4C, 0xAF, 0x50)));
    // Before any report, the mains count as the source in use.
    EXPECT_EQ(dialog->mainTitle()->styleSheet(), green);
    world.power()->onUpdateItem(
        parseJson(R"({"line": 226, "main": 0, "backup": 221.5, "powerInUse": 2})"));
    // The line reading is shown as a whole number, while the two sources have one decimal, so a
    // reading of 0 becomes "0.0".
    EXPECT_EQ(dialog->line()->text(), "226");
    EXPECT_EQ(dialog->mainVolts()->text(), "0.0");
    EXPECT_EQ(dialog->backupVolts()->text(), "221.5");
    EXPECT_EQ(dialog->backupTitle()->styleSheet(), green);
    EXPECT_NE(dialog->mainTitle()->styleSheet(), green);

    // This report lacks backup and powerInUse. The item still takes the new line value of 231, but
    // the dialog keeps showing 226.
    world.power()->onUpdateItem(parseJson(R"({"line": 231, "main": 230})"));
    EXPECT_EQ(world.power()->line, 231);
    EXPECT_EQ(dialog->line()->text(), "226") << "a report cut short does not reach the manager";
}

TEST(PowerDialog, TitledInTheLanguageAndSizedWithinHalfTheWindow) {
    PowerWorld world;
    // Half of 1280 is 640, yet the width stays at 400; half of 600 is 300, which is used as it is.
    // The height of 640 is four fifths of 800, whereas the taller window gives 800 rather than
    // 960.
    EXPECT_EQ(PowerDialog::dialogSize({1280, 800}), QSizeF(400, 640));
    EXPECT_EQ(PowerDialog::dialogSize({600, 1200}), QSizeF(300, 800));
    const struct {
        Language language;
        const char* title;
    } cases[] = {{Language::Persian, "مدیریت ولتاژ"},
                 {Language::English, "Power Manager"},
                 {Language::Arabic, "إدارة الجهد الكهربائي"}};
    for (const auto& c : cases) {
        // Set before the dialog opens, since the title is read right after.
        world.language = c.language;
        auto* dialog = world.openDialog();
        EXPECT_EQ(dialog->header()->title()->text(), QString::fromUtf8(c.title));
        DialogRoute::closeEnclosing(dialog);
    }
}

TEST(PowerScreens, Screenshots) {
    PowerWorld world;
    // The backup state has the mains at 262, above the starting high limit of 250. Its edit flag
    // also turns a wheel, so that the confirm button, hidden until something is edited, is part of
    // that picture.
    const struct {
        const char* name;
        const char* report;
        bool edit;
    } states[] = {
        {"main", R"({"line": 224, "main": 224.0, "backup": 0, "powerInUse": 1})", false},
        {"backup", R"({"line": 262, "main": 262.0, "backup": 221.5, "powerInUse": 2})", true},
    };
    for (const auto& state : states) {
        // The report comes before the dialog is built, so the dialog has to take its first
        // readings from the item's present state.
        world.power()->onUpdateItem(parseJson(state.report));
        test::ScreenshotGallery::shootDialog(
            QStringLiteral("power-dialog-%1").arg(state.name), {1280, 800},
            [&world, &state](const AppLocalizations& texts, QWidget* window) {
                world.language = texts.language();
                auto* dialog = new PowerDialog(world.power(), world.context);
                DialogRoute::open(window, dialog);
                if (state.edit) dialog->highWheel()->turn(5);
            },
            [](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts);
            });
    }
}

} // namespace
} // namespace halvoro
