// A multimeter's gauge, who may open its settings, and the settings dialog driven through its
// widgets: its input filter, its confirm buttons and the telegrams they send.
#include "../ItemScreens.h"
#include "core/model/items/multimeter/MultiMeter.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/multimeter/MultiMeterConfigDialog.h"
#include "ui/items/multimeter/MultiMeterPresenter.h"
#include "ui/items/multimeter/MultiMeterView.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Checks a multimeter's gauge, the conditions for opening its settings, and the dialog that edits
// them. Reports enter through onUpdateItem and the gauge reads the meter; in the other direction,
// a toggle or a confirm button in the dialog changes the meter and sends its whole setting as one
// telegram. The tests compare those telegrams as text. They count on telegrams() handing out only
// what was sent since the last call, so each expected list holds a single entry or none.
struct MultimeterWorld : test::KindScreens<MultiMeter, MultiMeterConfigDialog> {
    MultimeterWorld() : KindScreens(ItemTypes::multimeter) {}
    std::shared_ptr<MultiMeter> meter() { return item(); }
    // Puts the id and command in front of the given keys, which come without braces. The result is
    // compared as text, so the order of the keys and the form of the numbers, such as 75.0, count
    // too.
    std::string config(const char* keys) {
        return R"({"id":)" + std::to_string(meter()->id) + R"(,"com":1,)" + keys + "}";
    }
};

TEST(MultiMeterGauge, BandColourAndTextFollowTheQuantity) {
    MultimeterWorld world;
    const auto meter = world.meter();
    MultiMeterView full(*meter, true);
    MultiMeterView compact(*meter, false);
    // Reports add up on one meter, so the first row shows the starting type 0 and ac 0. Type 3 is
    // none of the three quantities: it takes the same red as type 1 and drops both the unit and
    // the current sign, though ac is still 0 from the row before. The space after the number
    // stays.
    const struct {
        const char* report;
        QColor band;
        const char* text;
    } cases[] = {
        {R"({"val": 12})", QColor(0xFF, 0xC1, 0x07), "12.00 A --"},
        {R"({"val": 3.25, "type": 1, "ac": 1})", QColor(0xF4, 0x43, 0x36), "3.25 V ~"},
        {R"({"val": 230, "type": 2, "ac": 0})", QColor(0x21, 0x96, 0xF3), "230.00 W --"},
        {R"({"val": 0.5, "type": 3})", QColor(0xF4, 0x43, 0x36), "0.50 "},
    };
    for (const auto& c : cases) {
        meter->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(full.bandColour(), c.band) << c.report;
        EXPECT_EQ(test::withoutMarks(full.text()), c.text);
        EXPECT_EQ(compact.text(), "") << "the compact gauge writes nothing";
    }
}

TEST(MultiMeterGauge, NeedleEasesToANewValueInASecond) {
    MultimeterWorld world;
    const auto meter = world.meter();
    MultiMeterView view(*meter, true);
    view.resize(200, 200);
    view.show();
    // The window must be on screen before the value changes, so that the needle's move is really
    // painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    meter->onUpdateItem(parseJson(R"({"val": 80})"));
    // Paints at once instead of waiting for the event loop, so the checks below see the move just
    // begun.
    view.repaint();
    EXPECT_EQ(view.targetValue(), 80);
    EXPECT_TRUE(view.moving());
    // The needle must not jump to the new value.
    EXPECT_LT(view.needleValue(), 80);
    EXPECT_TRUE(test::waitUntil([&view] { return view.needleValue() > 0; })) << "on its way";
    // Allows three times the needle's own duration, scaled for the machine, so a slow run does not
    // fail.
    EXPECT_TRUE(test::runEventsUntil([&view] { return !view.moving(); },
                                     test::scaledMs(3 * MultiMeterView::kNeedleMs)));
    // An exact comparison: the move has to end on the value itself, not close to it.
    EXPECT_EQ(view.needleValue(), 80);
}

TEST(MultiMeterTile, OnlyAnAdministratorsLongPressAfterTheFirstReportOpensTheSettings) {
    MultimeterWorld world;
    MultiMeterPresenter presenter(world.context);
    // Neither condition is enough alone: an administrator before the first report and another user
    // after it both get nothing.
    const struct {
        bool admin;
        bool reported;
        bool opens;
    } cases[] = {{true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        world.items.building().isAdmin = c.admin;
        world.meter()->noUpdateYet = !c.reported;
        presenter.onClick(world.meter(), &world.over.window);
        presenter.onLongClick(world.meter(), &world.over.window);
        // When nothing should open there is nothing to wait for, so the pending events are run
        // before looking.
        test::runPending();
        auto* shown = test::shownWidget<MultiMeterConfigDialog>();
        EXPECT_EQ(shown != nullptr, c.opens) << c.admin << c.reported;
        if (shown) DialogRoute::closeEnclosing(shown);
        EXPECT_TRUE(world.packets().empty()) << "neither a tap nor a long press asks the board";
    }
}

TEST(MultiMeterSettings, NumberFieldsTakeAPointAndTwoDecimals) {
    // The filter keeps the longest beginning that can still be a number and drops the rest: 1.2.3
    // stops at 1.2, and ab12 gives nothing, not 12. A comma turns into a point, and a third
    // decimal is cut off, not rounded. A lone point stays, since digits may follow it.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"100", "100"}, {"12,5", "12.5"}, {"1.234", "1.23"}, {"1.2.3", "1.2"},
                 {"-5", ""},     {"ab12", ""},     {".", "."},        {"3,", "3."},
                 {"", ""},       {"7 5", "7"}};
    for (const auto& c : cases)
        EXPECT_EQ(MultiMeterConfigDialog::filterNumberInput(QString::fromUtf8(c.typed)), c.kept)
            << c.typed;

    MultimeterWorld world;
    auto* dialog = world.openDialog();
    QLineEdit* field = dialog->displayField();
    // The field already holds the meter's value; with it selected, the first key replaces it
    // instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("2,505"));
    EXPECT_EQ(field->text(), "2.50") << "the comma became a point, the third decimal refused";
}

TEST(MultiMeterSettings, AToggleSendsTheWholeSettingWithItsChangeAndKeepsIt) {
    MultimeterWorld world;
    // Values unlike the defaults show that a toggle carries the untouched settings along. The
    // report leaves out max_display, which therefore goes out as the default 100.0.
    world.meter()->onUpdateItem(parseJson(R"({"type": 1, "ac": 0, "range": 2.5, "max": 75})"));
    auto* dialog = world.openDialog();
    // The buttons stand in the order of the values: index 1 is type 1, and index 0 below is ac 0.
    EXPECT_TRUE(dialog->typeButtons()[1]->isChecked());
    EXPECT_TRUE(dialog->acButtons()[0]->isChecked());
    QTest::mouseClick(dialog->acButtons()[1], Qt::LeftButton);
    EXPECT_EQ(world.telegrams(),
              std::vector<std::string>{
                  world.config(R"("type":1,"ac":1,"range":2.5,"max":75.0,"max_display":100.0)")});
    // The meter takes the change as soon as it is sent, with no report from the board. The type
    // telegram below relies on this, since it already carries ac 1.
    EXPECT_EQ(world.meter()->ac, 1);
    EXPECT_TRUE(dialog->acButtons()[1]->isChecked());
    EXPECT_FALSE(dialog->acButtons()[0]->isChecked());
    QTest::mouseClick(dialog->typeButtons()[2], Qt::LeftButton);
    EXPECT_EQ(world.telegrams(),
              std::vector<std::string>{
                  world.config(R"("type":2,"ac":1,"range":2.5,"max":75.0,"max_display":100.0)")});
    EXPECT_EQ(world.meter()->type, 2);
    EXPECT_TRUE(dialog->typeButtons()[2]->isChecked());
}

TEST(MultiMeterSettings, ConfirmShowsWhileATextDiffersAndSendsBothSidesOfTheRatio) {
    MultimeterWorld world;
    auto* dialog = world.openDialog();
    // The output side of the ratio is the meter's max and the input side its range, both written
    // with one decimal.
    EXPECT_EQ(dialog->outputField()->text(), "100.0");
    EXPECT_EQ(dialog->inputField()->text(), "1.0");
    EXPECT_EQ(dialog->displayField()->text(), "100.0");
    EXPECT_FALSE(dialog->ratioConfirm()->isVisible());
    EXPECT_FALSE(dialog->displayConfirm()->isVisible());

    // The same number in other words still differs.
    dialog->outputField()->selectAll();
    // The confirm button compares texts, not numbers, so 100 against 100.0 counts as a change.
    QTest::keyClicks(dialog->outputField(), QStringLiteral("100"));
    EXPECT_TRUE(dialog->ratioConfirm()->isVisible());
    QTest::keyClicks(dialog->outputField(), QStringLiteral(".0"));
    EXPECT_FALSE(dialog->ratioConfirm()->isVisible()) << "back to the meter's text";

    // Both fields are edited before the single confirm, so the telegram must take each side from
    // its field and not from the meter's old value.
    dialog->outputField()->selectAll();
    QTest::keyClicks(dialog->outputField(), QStringLiteral("50"));
    dialog->inputField()->selectAll();
    QTest::keyClicks(dialog->inputField(), QStringLiteral("0,5"));
    QTest::mouseClick(dialog->ratioConfirm(), Qt::LeftButton);
    EXPECT_EQ(world.telegrams(),
              std::vector<std::string>{
                  world.config(R"("type":0,"ac":0,"range":0.5,"max":50.0,"max_display":100.0)")})
        << "one telegram with both sides";
    // After sending, the fields are rewritten in the meter's form, 50 becoming 50.0. Text and
    // meter then agree, which hides the button again.
    EXPECT_EQ(dialog->outputField()->text(), "50.0");
    EXPECT_EQ(dialog->inputField()->text(), "0.5");
    EXPECT_FALSE(dialog->ratioConfirm()->isVisible());
    EXPECT_EQ(world.meter()->max, 50.0);

    // The input filter lets both of these through, so it is the confirm that has to refuse them:
    // no telegram, and the meter keeps its 100.0.
    for (const char* notANumber : {"", "."}) {
        dialog->displayField()->selectAll();
        // Typing an empty string would leave the selected text in place, so it is deleted first.
        QTest::keyClick(dialog->displayField(), Qt::Key_Backspace);
        QTest::keyClicks(dialog->displayField(), QString::fromUtf8(notANumber));
        ASSERT_TRUE(dialog->displayConfirm()->isVisible());
        QTest::mouseClick(dialog->displayConfirm(), Qt::LeftButton);
        EXPECT_TRUE(world.telegrams().empty()) << "'" << notANumber << "' is no number";
        EXPECT_EQ(world.meter()->maxDisplay, 100.0);
    }
    dialog->displayField()->selectAll();
    QTest::keyClicks(dialog->displayField(), QStringLiteral("250"));
    QTest::mouseClick(dialog->displayConfirm(), Qt::LeftButton);
    // Range and max still hold the values confirmed above; only max_display is new.
    EXPECT_EQ(world.telegrams(),
              std::vector<std::string>{
                  world.config(R"("type":0,"ac":0,"range":0.5,"max":50.0,"max_display":250.0)")});
    EXPECT_EQ(dialog->displayField()->text(), "250.0");
}

TEST(MultiMeterScreens, Screenshots) {
    MultimeterWorld world;
    const auto meter = world.meter();
    const struct {
        const char* name;
        const char* report;
    } states[] = {
        {"current-dc", R"({"val": 12.5, "type": 0, "ac": 0, "max_display": 50})"},
        {"voltage-ac", R"({"val": 230, "type": 1, "ac": 1, "max_display": 300})"},
        {"power", R"({"val": 1750.75, "type": 2, "ac": 1, "max_display": 3000})"},
    };
    for (const auto& state : states) {
        meter->onUpdateItem(parseJson(state.report));
        for (const bool full : {true, false})
            test::ScreenshotGallery::shoot(
                QStringLiteral("multimeter-%1-%2").arg(full ? "tile" : "thumbnail", state.name),
                full ? QSize(200, 200) : QSize(100, 100), [&meter, full](const AppLocalizations&) {
                    auto* view = new MultiMeterView(*meter, full);
                    return view;
                });
    }
    test::ScreenshotGallery::shootDialog(
        "multimeter-settings", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            auto* dialog = new MultiMeterConfigDialog(world.meter(), world.context);
            DialogRoute::open(window, dialog);
            dialog->outputField()->setText(QStringLiteral("250"));
            // Qt's setText does not emit textEdited, which is kept for the user's typing, so the
            // signal is sent by hand for the dialog to react as if the number had been typed.
            Q_EMIT dialog->outputField()->textEdited(QStringLiteral("250"));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts,
                               texts.language() == Language::Persian
                                   ? QStringLiteral("تنظیمات مولتی متر")
                                   : QStringLiteral("Multimeter settings"));
        });
}

} // namespace
} // namespace halvoro
