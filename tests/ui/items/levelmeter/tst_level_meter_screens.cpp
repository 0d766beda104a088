// A level meter's tiles, its tap and its level dialog: what they draw from the meter's fields
// and what a tap asks of the board.
#include "../ItemScreens.h"
#include "core/model/items/levelmeter/LevelMeter.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/levelmeter/LevelMeterDialog.h"
#include "ui/items/levelmeter/LevelMeterPresenter.h"
#include "ui/items/levelmeter/LevelMeterView.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Holds a level meter's tile, presenter and dialog against worked numbers, all fed from one meter.
// A test changes that meter, through onUpdateItem or by setting its fields, and then asks the view
// or dialog what it shows. Presses go through the presenter and are judged by the packets the
// world has collected. Reports add up on the same meter, so the order of a table's rows matters
// wherever a report leaves a field out. Each test builds its own world, so no level or probe
// carries over to the next one.
struct LevelMeterWorld : test::KindScreens<LevelMeter, LevelMeterDialog> {
    LevelMeterWorld() : KindScreens(ItemTypes::levelMeter) {}
    std::shared_ptr<LevelMeter> meter() { return item(); }
};

TEST(LevelMeterTile, EmptyAndTextlessUntilALevelIsKnownThenFilledToIt) {
    LevelMeterWorld world;
    const auto meter = world.meter();
    LevelMeterView tile(*meter, true);
    LevelMeterView thumbnail(*meter, false);
    // The tank's geometry comes from the widget's size, and neither view is ever shown, so they
    // need a size before the rectangles are read.
    for (LevelMeterView* view : {&tile, &thumbnail})
        view->resize(120, 200);
    // A height of 150 makes one percent 1.5 high, which the fills in the table below rest on.
    EXPECT_EQ(tile.tankRect().size(), QSizeF(19, 150));
    EXPECT_EQ(tile.fillRect().height(), 0);
    EXPECT_EQ(tile.text(), "");

    // 42 percent fills 42 * 1.5 = 63. At 130 the fill stops at the tank's full 150 while the text
    // still gives the reported number.
    const struct {
        std::int64_t level;
        qreal fill;
        const char* text;
    } cases[] = {{42, 63, "42%"}, {0, 0, "0%"}, {100, 150, "100%"}, {130, 150, "130%"}};
    for (const auto& c : cases) {
        meter->onUpdateItem(Json{{"level", c.level}});
        EXPECT_DOUBLE_EQ(tile.fillRect().height(), c.fill) << c.level;
        // The height alone would also pass for a fill hanging from the top, so the bottom edges
        // must meet as well.
        EXPECT_EQ(tile.fillRect().bottom(), tile.tankRect().bottom());
        EXPECT_EQ(test::withoutMarks(tile.text()), c.text);
        EXPECT_EQ(thumbnail.text(), "") << "the thumbnail writes no level";
    }
}

TEST(LevelMeterTile, TapAsksTheBoardForTheLevelAndOpensTheDialog) {
    LevelMeterWorld world;
    const auto presenter = makeLevelMeterPresenter(world.context);
    // The long press comes before the tap, while an empty packet list can still prove that it sent
    // nothing.
    presenter->onLongClick(world.meter(), &world.over.window);
    EXPECT_TRUE(world.packets().empty()) << "a long press does nothing";
    presenter->onClick(world.meter(), &world.over.window);
    EXPECT_TRUE(test::waitUntil([] { return test::shownWidget<LevelMeterDialog>() != nullptr; }));
    const auto sent = world.packets();
    // Exactly one packet: opening the dialog must not add a request of its own to the one the tap
    // sends.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("com", -1), 7) << "a full-state request";
}

TEST(LevelMeterDialog, StatusLineFollowsTheLevelAndItsValidity) {
    LevelMeterWorld world;
    const auto meter = world.meter();
    auto* dialog = world.openDialog();
    const QColor grey(0x9E, 0x9E, 0x9E), red(0xF4, 0x43, 0x36);
    using Status = LevelMeterDialog::Status;
    // The rows build on each other. The first leaves the level unset, the third brings 42 while
    // the meter is still invalid from the second and so stays red, and the fourth only restores
    // validity, which lets the 42 appear. A status without a colour of its own is nullopt.
    const struct {
        const char* report;
        Status status;
    } cases[] = {
        {"{}", {"سطح: نامشخص", grey}},
        {R"({"valid": false})", {"سطح: نامعتبر", red}},
        {R"({"level": 42})", {"سطح: نامعتبر", red}},
        {R"({"valid": true})", {"سطح: 42%", std::nullopt}},
    };
    for (const auto& c : cases) {
        meter->onUpdateItem(parseJson(c.report));
        const Status status = LevelMeterDialog::statusOf(*meter);
        EXPECT_EQ(test::withoutMarks(status.text), c.status.text) << c.report;
        EXPECT_EQ(status.colour, c.status.colour) << c.report;
        // No events run between the update and this check, so the dialog has to redraw within the
        // update itself.
        EXPECT_EQ(dialog->status()->text(), status.text) << "the open dialog redraws";
    }
}

// `text`, laid out in `direction`, shows "65%" as the number then its sign, left to right.
void expectNumberThenSign(const QWidget& widget, const QString& text,
                          Qt::LayoutDirection direction) {
    // The number and sign must stand side by side in the string, with no mark between them. A
    // failure here leaves only this helper, and the caller goes on.
    ASSERT_TRUE(text.contains(QStringLiteral("65%"))) << text.toStdString();
    const auto six = test::drawnSpan(text, QStringLiteral("6"), widget.font(), direction);
    const auto five = test::drawnSpan(text, QStringLiteral("5"), widget.font(), direction);
    const auto sign = test::drawnSpan(text, QStringLiteral("%"), widget.font(), direction);
    ASSERT_TRUE(six && five && sign);
    // Compares the right edge of one glyph with the left edge of the next, so the glyphs may
    // neither swap nor overlap.
    EXPECT_LT(six->second, five->first) << text.toStdString();
    EXPECT_LT(five->second, sign->first) << "the sign after the number: " << text.toStdString();
}

TEST(LevelMeterDialog, TheLevelReadsAsItsNumberThenItsSignInEveryLanguage) {
    LevelMeterWorld world;
    const auto meter = world.meter();
    meter->onUpdateItem(Json{{"level", 65}, {"valid", true}});
    // The layout direction belongs to the whole application and outlives this test, so it is kept
    // here and put back at the end.
    const Qt::LayoutDirection before = QApplication::layoutDirection();
    const struct {
        Language language;
        Qt::LayoutDirection direction;
    } languages[] = {{Language::Persian, Qt::RightToLeft},
                     {Language::English, Qt::LeftToRight},
                     {Language::Arabic, Qt::RightToLeft}};
    for (const auto& c : languages) {
        SCOPED_TRACE(int(c.language));
        // Direction and language are set before the dialog and tile are built, since new widgets
        // take the application's direction.
        QApplication::setLayoutDirection(c.direction);
        world.language = c.language;
        const QLabel& status = *world.openDialog()->status();
        ASSERT_EQ(status.layoutDirection(), c.direction);
        // The word before the number is the same in all three languages, so the English round puts
        // a right-to-left text into a left-to-right label.
        EXPECT_EQ(test::withoutMarks(status.text()), "سطح: 65%");
        // A label lays out its plain text in the direction of its first letter; a painted tile
        // in its own.
        expectNumberThenSign(status, status.text(),
                             status.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        LevelMeterView tile(*meter, true);
        EXPECT_EQ(test::withoutMarks(tile.text()), "65%");
        expectNumberThenSign(tile, tile.text(), tile.layoutDirection());
    }
    QApplication::setLayoutDirection(before);
}

TEST(LevelMeterDialog, EachProbeIsLabelledLeftOfTheTankAtItsHeight) {
    LevelMeterWorld world;
    const auto meter = world.meter();
    // The second probe lies between whole percents to tell its text from its place: the label
    // rounds to 80%, the height uses 79.6.
    meter->sensors = {{1, 25.0}, {2, 79.6}};
    auto* dialog = world.openDialog();
    const LevelTank* tank = dialog->tank();
    // At 200 high, one percent is 2 high, hence the factor in the expected bottom edge below.
    EXPECT_EQ(tank->tankRect().size(), QSizeF(80, 200));
    const auto labels = tank->probeLabels();
    ASSERT_EQ(labels.size(), 2u);
    const struct {
        const char* text;
        qreal percentage;
    } expected[] = {{"25%", 25.0}, {"80%", 79.6}};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(test::withoutMarks(labels[i].text), expected[i].text);
        EXPECT_DOUBLE_EQ(labels[i].rect.right(), tank->tankRect().left() - 10);
        // The label's bottom lies 10 below its probe's height: 25 percent is 50 up the tank, so
        // the label ends 40 up, and 79.6 percent gives 159.2 - 10 = 149.2.
        EXPECT_DOUBLE_EQ(labels[i].rect.bottom(),
                         tank->tankRect().bottom() - (expected[i].percentage * 2 - 10));
    }
    // The labels are worked out from the meter when asked for, so clearing the probes shows
    // without a report.
    meter->sensors.clear();
    EXPECT_TRUE(tank->probeLabels().empty()) << "a meter without probes has no labels";
}

TEST(LevelMeterDialog, TitledByTheMetersNameAndItsButtonShowsTheLog) {
    LevelMeterWorld world;
    auto* dialog = world.openDialog();
    EXPECT_EQ(dialog->header()->title()->text(), "levelMeter item");
    EXPECT_EQ(LevelMeterDialog::dialogSize({1280, 800}), QSizeF(500, 450));
    // In a small window both sides shrink: 360 is nine tenths of 400, and 400 is four fifths of
    // 500.
    EXPECT_EQ(LevelMeterDialog::dialogSize({400, 500}), QSizeF(360, 400));
    EXPECT_EQ(dialog->size(), QSize(500, 450));
    QTest::mouseClick(dialog->logButton(), Qt::LeftButton);
    EXPECT_TRUE(test::waitUntil([] { return test::shownWidget<LogDialog>() != nullptr; }));
}

TEST(LevelMeterScreens, Screenshots) {
    LevelMeterWorld world;
    const auto meter = world.meter();
    meter->sensors = {{1, 20.0}, {2, 50.0}, {3, 90.0}};
    const struct {
        const char* name;
        const char* report;
        const char* status;
    } states[] = {
        {"unknown", R"({})", "سطح: نامشخص"},
        {"level", R"({"level": 65, "valid": true})", "65%"},
        {"invalid", R"({"level": 30, "valid": false})", "سطح: نامعتبر"},
    };
    for (const auto& state : states) {
        // Only the level is cleared, because a report leaves alone what it does not name. Validity
        // carries over, so the unknown state has to come before the invalid one, or its status
        // would read as invalid.
        meter->level.reset();
        meter->onUpdateItem(parseJson(state.report));
        for (const bool withText : {true, false})
            test::ScreenshotGallery::shoot(QStringLiteral("level-meter-%1-%2")
                                               .arg(withText ? "tile" : "thumbnail", state.name),
                                           {120, 180}, [&meter, withText](const AppLocalizations&) {
                                               return new LevelMeterView(*meter, withText);
                                           });
        test::ScreenshotGallery::shootDialog(
            QStringLiteral("level-meter-dialog-%1").arg(state.name), {1280, 800},
            [&world](const AppLocalizations& texts, QWidget* window) {
                // The language is set before the dialog is built, so that its words come out in
                // the language being shot.
                world.language = texts.language();
                DialogRoute::open(window, new LevelMeterDialog(world.meter(), world.context));
            },
            [&state](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts, QStringLiteral("levelMeter item"));
                test::expectShows(shown, std::string_view(state.status));
            });
    }
}

} // namespace
} // namespace halvoro
