// Learning an air conditioner's codes in the two step-by-step dialogs: the steps in their order
// with their texts and the state the panel shows, the captures each step keeps or drops, the
// board's learn mode from opening to done or close, and what the done button stores.
#include "ACLearningWorld.h"
#include "core/model/User.h"
#include "core/model/remote/ACCode.h"
#include "ui/remote/ac/AddACRemoteButtonDialog.h"
#include "ui/remote/ac/AddACRemoteDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DialogHeader.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace halvoro {
namespace {

using Code = std::vector<std::int64_t>;

// Reads the accessible names in the list's own order, so comparing the result with an expected
// list checks the order of the choices as well as their labels.
QStringList choiceLabels(const QList<QAbstractButton*>& buttons) {
    QStringList labels;
    for (const QAbstractButton* button : buttons)
        labels << button->accessibleName();
    return labels;
}

// Checks for null and visibility first, so a button that the current step lacks or hides fails the
// test here. A failed ASSERT leaves just this helper: the caller runs on unless it wraps the call
// in ASSERT_NO_FATAL_FAILURE.
void clickShown(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Taps the choice labelled `label` of the mode or fan step.
void chooseLabelled(ACLearningFrame& dialog, const QString& label) {
    // The return ends the loop together with the click: the click moves the dialog to its next
    // step, while the list being walked was taken for the step before.
    for (QAbstractButton* button : dialog.choiceButtons())
        if (button->accessibleName() == label) return clickShown(button);
    FAIL() << "no choice " << label.toStdString();
}

// Fixture for the dialog that learns a whole air conditioner. The base classes are constructed
// before the members, so the world is ready when `newRemote()` fills `remote`. The dialog is given
// that same remote, which lets a test read the codes while they are being learned.
struct AddACRemoteTest : ::testing::Test, test::ACLearningWorld {
    AddACRemoteDialog* openDialog() {
        dialog = new AddACRemoteDialog(
            {screens, items.app.app.auth().user->buildings.at(0), item, remote});
        return open(dialog);
    }
    // Opens the dialog and chooses cool and fan 2: the board's codes are awaited.
    void openAtPowerOff() {
        // Both choices must be made before codes count: a capture during the mode choice settles
        // the format but is not stored. The ASSERT at the end stops only this helper, hence the
        // ASSERT_NO_FATAL_FAILURE around its calls.
        openDialog();
        chooseLabelled(*dialog, "Cool");
        chooseLabelled(*dialog, "2");
        ASSERT_EQ(dialog->step(), LearnSteps::PowerOff);
    }
    // Captures codes {first}, {first + 1}, ...: `count` of them.
    void captureCodes(std::int64_t first, int count) {
        // Each code is a single number one higher than the last, so a stored value tells which
        // capture it came from: `captureCodes(1, 6)` sends {1} to {6}.
        for (int i = 0; i < count; ++i)
            capture({first + i});
    }

    std::shared_ptr<URRemote> remote = newRemote();
    AddACRemoteDialog* dialog = nullptr;
};

TEST_F(AddACRemoteTest, OpeningPutsTheBoardInLearnModeAndMakesTheRemoteAnAirConditioner) {
    // Opened through `over` directly, not by `openDialog()`, so that the telegram sent on opening
    // is still there for `packets()` to return. Other tests open through the world's `open()` and
    // later expect the closing telegram alone.
    over.open(dialog = new AddACRemoteDialog(
                  {screens, items.app.app.auth().user->buildings.at(0), item, remote}));
    EXPECT_EQ(packets(), std::vector<Json>{learnTelegram(true)});
    EXPECT_EQ(remote->viewType, 9);
    EXPECT_TRUE(remote->ac);
    EXPECT_EQ(dialog->step(), LearnSteps::ModeSelect);
    // A learn reply is heard, not complained of.
    learnReply(true);
    EXPECT_EQ(dialog->step(), LearnSteps::ModeSelect);
}

TEST_F(AddACRemoteTest, TheStepsFollowTheChoicesAndCapturesWithTheirTextsAndPanel) {
    openDialog();
    EXPECT_EQ(dialog->stepText()->text(), "Select mode");
    EXPECT_EQ(choiceLabels(dialog->choiceButtons()), QStringList({"Cool", "Dry", "Fan", "Heat"}));
    EXPECT_FALSE(dialog->spinner()->isVisible());
    EXPECT_FALSE(dialog->doneButton()->isVisible());
    chooseLabelled(*dialog, "Heat");
    EXPECT_EQ(dialog->stepText()->text(), "Select fan speed");
    EXPECT_EQ(choiceLabels(dialog->choiceButtons()), QStringList({"Auto", "1", "2", "3"}));
    chooseLabelled(*dialog, "3");
    // The mode's number is its place in the list counted from one: Heat is fourth, so 4. The fan's
    // number equals its label, here 3.
    EXPECT_EQ(remote->code->mode, 4);
    EXPECT_EQ(remote->code->fan, 3);

    // With n captures taken, from 2 to 17, the dialog asks for 15 + n degrees: 17 after two, 18
    // after three, 32 after seventeen. The count runs ahead because the first capture is the off
    // code and the second, the on code, also serves as 16 °C.
    const struct {
        int captures; // so far
        LearnSteps step;
        const char* text;
        ACPanelShown panel;
        bool done;
    } cases[] = {
        {0,
         LearnSteps::PowerOff,
         "Set the temperature to the minimum and the mode and the fan to the selected mode, then "
         "turn off the cooler",
         {ACMode::heat, ACFan::three, 16, true},
         false},
        {1,
         LearnSteps::PowerOn,
         "Turn on the air conditioner",
         {ACMode::heat, ACFan::three, 16},
         false},
        {2, LearnSteps::TempSet, "Set temperature to 17", {ACMode::heat, ACFan::three, 17}, true},
        {3, LearnSteps::TempSet, "Set temperature to 18", {ACMode::heat, ACFan::three, 18}, true},
        {17, LearnSteps::TempSet, "Set temperature to 32", {ACMode::heat, ACFan::three, 32}, true},
    };
    int captured = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captures);
        // The rows give totals, so only the difference is sent: 0, 1, 1, 1 and then 14 captures.
        // The dialog stays open across the rows, which therefore depend on their order.
        captureCodes(100 + captured, c.captures - captured);
        captured = c.captures;
        EXPECT_EQ(dialog->step(), c.step);
        EXPECT_EQ(dialog->stepText()->text(), c.text);
        EXPECT_EQ(dialog->panel(), std::optional(c.panel));
        EXPECT_TRUE(dialog->spinner()->isVisible());
        // Done appears with the first temperature step, once the off and on codes are both in;
        // from then on the user may stop early.
        EXPECT_EQ(dialog->doneButton()->isVisible(), c.done);
    }
}

TEST_F(AddACRemoteTest, NineteenCapturesGiveTwoPowerAndSeventeenTemperatureCodesAndEndAtSave) {
    ASSERT_NO_FATAL_FAILURE(openAtPowerOff());
    // Eighteen captures fill the remote: {1} is off, {2} is on and also 16 °C, and {3} to {18} are
    // 17 to 32 °C. The nineteenth arrives when the dialog is already at Save and must change
    // nothing.
    captureCodes(1, 19);
    EXPECT_EQ(dialog->step(), LearnSteps::Save);
    EXPECT_EQ(dialog->stepText()->text(),
              "Setting the remote control of the air conditioner has been completed.");
    EXPECT_EQ(dialog->panel(), std::nullopt);
    EXPECT_FALSE(dialog->spinner()->isVisible());
    EXPECT_TRUE(dialog->doneButton()->isVisible());
    const ACCode& code = *remote->code;
    EXPECT_EQ(code.power, (std::vector<Code>{{1}, {2}}));
    // 16 to 32 °C, both ends included, makes 17 codes. The size is asserted before `front()` and
    // `back()`, which are undefined on an empty vector.
    ASSERT_EQ(code.temp.size(), 17u);
    EXPECT_EQ(code.temp.front(), Code{2}) << "16 °C is the on code";
    EXPECT_EQ(code.temp.back(), Code{18}) << "32 °C; the 19th capture is dropped";
    EXPECT_EQ(remote->freq, 38000);
    EXPECT_TRUE(storedRemotes().empty()) << "nothing is stored before done";

    // Reading the packets also empties the record, so the next look shows just what the done
    // button sent.
    packets();
    clickShown(dialog->doneButton());
    EXPECT_EQ(packets(), std::vector<Json>{learnTelegram(false)});
    ASSERT_TRUE(over.closed());
    ASSERT_EQ(storedRemotes().size(), 1u);
    EXPECT_EQ(storedRemotes().front()->code, code);
    EXPECT_EQ(uploadsWaiting(), 1);
}

TEST_F(AddACRemoteTest, DoneAtTwentyDegreesSavesFiveTemperatureCodes) {
    ASSERT_NO_FATAL_FAILURE(openAtPowerOff());
    // Off, on, then 17 to 20 °C.
    captureCodes(1, 6);
    // Five temperatures are held, 16 to 20 °C, because the on code {2} counts as the first; the
    // next one asked for is 16 + 5 = 21.
    EXPECT_EQ(dialog->nextTemperature(), 21);
    clickShown(dialog->doneButton());
    ASSERT_TRUE(over.closed());
    ASSERT_EQ(storedRemotes().size(), 1u);
    EXPECT_EQ(storedRemotes().front()->code->temp, (std::vector<Code>{{2}, {3}, {4}, {5}, {6}}));
}

TEST_F(AddACRemoteTest, CapturesOfTheOtherFormatOrGarbledAreDroppedAndTheStepWaitsOn) {
    const Json raw{{"isRaw", true}};
    const Json decoded{{"isRaw", false}, {"bits", 32}};
    // The first row contradicts the raw format fixed earlier and earns a warning. The other two
    // hold values of the wrong type and are dropped silently; the second even has the matching
    // `isRaw`, so its text `bits` alone is what rules it out.
    const struct {
        const char* why;
        Json format;
        bool warned;
    } cases[] = {
        {"decoded after raw", decoded, true},
        {"a mistyped format key", Json{{"isRaw", true}, {"bits", "32"}}, false},
        {"a mistyped header", Json{{"header", {"9000"}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new remote for each row, because the fixed format and the learned codes stay on the
        // remote. The snackbar list grows over the rows too and is cleared for the same reason.
        remote = newRemote();
        snackbars.shown.clear();
        openDialog();
        // While the mode is chosen: not stored, yet it fixes the remote's format as raw.
        capture({7}, raw);
        EXPECT_TRUE(remote->rawFormatFixed);
        EXPECT_TRUE(remote->isRaw);
        chooseLabelled(*dialog, "Cool");
        chooseLabelled(*dialog, "Auto");
        capture({1}, raw);
        capture({2}, raw);
        ASSERT_EQ(dialog->step(), LearnSteps::TempSet);

        capture({99}, c.format);
        EXPECT_EQ(dialog->step(), LearnSteps::TempSet);
        // The on code {2} has filled 16 °C, so 17 is awaited before and after the dropped capture,
        // and 99 appears nowhere in the codes.
        EXPECT_EQ(dialog->nextTemperature(), 17);
        EXPECT_EQ(remote->code->temp, (std::vector<Code>{{2}}));
        // A dropped capture must leave no part of its format behind: neither the `bits` of the
        // first two rows nor the `header` of the third may reach the remote.
        EXPECT_EQ(remote->bits, 0);
        EXPECT_TRUE(remote->header.empty());
        const std::vector<std::pair<std::string, std::string>> warning = {
            {"Warning", "The information format of the pressed button does not match the rest "
                        "of the remote buttons"}};
        // Rows without a warning are compared with an empty list, so an unexpected message fails
        // them as well.
        EXPECT_EQ(snackbars.shown, c.warned ? warning : decltype(warning){});
        // The user presses the key again: the step takes it.
        capture({3}, raw);
        EXPECT_EQ(dialog->nextTemperature(), 18);
        EXPECT_EQ(remote->code->temp, (std::vector<Code>{{2}, {3}}));
        // Closes this row's dialog before the next one opens, so that it no longer hears the
        // captures meant for its successor.
        over.route->reject();
        ASSERT_TRUE(over.closed());
    }
}

TEST_F(AddACRemoteTest, TheCloseButtonLeavesLearnModeStoresNothingAndHearsNoMoreCaptures) {
    ASSERT_NO_FATAL_FAILURE(openAtPowerOff());
    // Off, on, 17 and 18 °C. The on code doubles as 16 °C, which gives the three temperature codes
    // expected below.
    captureCodes(1, 4);
    packets();
    clickShown(dialog->header()->closeButton());
    EXPECT_EQ(packets(), std::vector<Json>{learnTelegram(false)});
    ASSERT_TRUE(over.closed());
    capture({50});
    // Still three: the capture after closing was not taken. The codes learned before it stay on
    // the remote in memory, although the stored list remains empty.
    EXPECT_EQ(remote->code->temp.size(), 3u);
    EXPECT_TRUE(storedRemotes().empty());
    EXPECT_EQ(uploadsWaiting(), 0);
}

TEST_F(AddACRemoteTest, EscapeLeavesLearnModeToo) {
    ASSERT_NO_FATAL_FAILURE(openAtPowerOff());
    // The key goes to the route that holds the dialog, so this covers a way out that bypasses the
    // header's close button; leaving learn mode must not hang on that button.
    QTest::keyClick(over.route, Qt::Key_Escape);
    ASSERT_TRUE(over.closed());
    EXPECT_EQ(packets(), std::vector<Json>{learnTelegram(false)});
    EXPECT_TRUE(storedRemotes().empty());
}

TEST_F(AddACRemoteTest, DoneWhileTheListCannotBeSavedSaysSoAndKeepsWhatWasLearned) {
    ASSERT_NO_FATAL_FAILURE(openAtPowerOff());
    captureCodes(1, 3);
    // The server's version was not confirmed this time.
    items.building().remotes.setVersionValid(false);
    packets();
    clickShown(dialog->doneButton());
    // The refused save must leave the dialog open and the board listening, otherwise the codes
    // learned so far could not be added to or saved by a second press of done.
    EXPECT_TRUE(over.routeShowing());
    EXPECT_TRUE(packets().empty()) << "the board stays in learn mode";
    ASSERT_EQ(snackbars.shown.size(), 1u);
    EXPECT_EQ(snackbars.shown[0].second,
              "The remote was not saved: the remote list is not in step with the server yet. "
              "Please try again");
    EXPECT_TRUE(storedRemotes().empty());
    EXPECT_EQ(uploadsWaiting(), 0);
    ASSERT_EQ(items.app.server.waiting.size(), 1u) << "the server's version is asked again";
    EXPECT_EQ(items.app.server.waiting.front().endpoint, Urls::getRemotesVersion);

    // The reply makes the list savable again. The capture after it is still taken as 18 °C, which
    // shows that learning went on through the refusal: {2}, {3} and {4} are 16, 17 and 18 °C.
    items.app.server.reply("5");
    capture({4});
    clickShown(dialog->doneButton());
    ASSERT_TRUE(over.closed());
    ASSERT_EQ(storedRemotes().size(), 1u);
    EXPECT_EQ(storedRemotes().front()->code->temp, (std::vector<Code>{{2}, {3}, {4}}));
}

// Fixture for learning one numbered button of a remote that already is an air conditioner.
// `onSaved` calls are collected in `answers`, so a test can tell that none came, or that one came
// with the right remote and after closing.
struct AddACButtonTest : ::testing::Test, test::ACLearningWorld {
    AddACButtonTest() {
        // Sets by hand what `AddACRemoteDialog` sets when it opens. Two buttons are present so
        // that replacing 3 can be told apart from disturbing 5.
        remote->viewType = 9;
        remote->ac = true;
        remote->code->buttons = {ACButton{.id = 3, .data = {1}}, ACButton{.id = 5, .data = {2}}};
    }
    AddACRemoteButtonDialog* openDialog(std::int64_t number) {
        dialog = new AddACRemoteButtonDialog(
            {screens, items.app.app.auth().user->buildings.at(0), item, remote}, number,
            [this](const std::shared_ptr<URRemote>& saved) {
                // The route may be deleted or merely hidden by the time of the call; null is
                // tested first because `isVisible()` may not be called on a deleted route.
                answers.push_back(
                    {saved == remote, over.route.isNull() || !over.route->isVisible()});
            });
        return open(dialog);
    }
    // Opens the dialog for button `number`, hears the board listen and goes to switching on with
    // dry, fan 1 at `raised` degrees above 16.
    void openAtPowerOn(std::int64_t number, int raised) {
        // The learn reply must come before the capture, or it would be ignored. Capture {40} plays
        // the switching off, which does not move this dialog on; the next button does.
        openDialog(number);
        learnReply(true);
        chooseLabelled(*dialog, "Dry");
        chooseLabelled(*dialog, "1");
        for (int i = 0; i < raised; ++i)
            clickShown(dialog->plusButton());
        clickShown(dialog->nextButton());
        capture({40});
        clickShown(dialog->nextButton());
        ASSERT_EQ(dialog->step(), ButtonLearnSteps::PowerOn);
    }

    std::shared_ptr<URRemote> remote = newRemote();
    AddACRemoteButtonDialog* dialog = nullptr;
    // Per `onSaved`: it was given the remote, and the dialog had closed.
    std::vector<std::pair<bool, bool>> answers;
};

TEST_F(AddACButtonTest, CapturesCountOnlyOnceTheBoardListensAndOnlyAtSwitchingOn) {
    openDialog(3);
    EXPECT_EQ(dialog->header()->title()->text(), "Add command 3");
    capture({9});
    EXPECT_EQ(remote->freq, 0) << "no capture is taken before the learn reply";
    learnReply(true);
    chooseLabelled(*dialog, "Dry");
    chooseLabelled(*dialog, "1");
    EXPECT_EQ(dialog->stepText()->text(), "Set the temperature to the desired value");
    clickShown(dialog->plusButton());
    clickShown(dialog->plusButton());
    clickShown(dialog->nextButton());
    EXPECT_EQ(dialog->step(), ButtonLearnSteps::PowerOff);
    EXPECT_EQ(dialog->panel(), std::optional(ACPanelShown{ACMode::dry, ACFan::one, 18, false}));
    EXPECT_FALSE(dialog->doneButton()->isVisible());
    // The user switches the air conditioner off: not the button's code.
    capture({40}, Json{{"freq", 36000}});
    EXPECT_EQ(remote->freq, 36000);
    EXPECT_EQ(dialog->step(), ButtonLearnSteps::PowerOff);
    clickShown(dialog->nextButton());
    EXPECT_EQ(dialog->step(), ButtonLearnSteps::PowerOn);
    EXPECT_EQ(dialog->stepText()->text(), "Turn on the air conditioner");
    EXPECT_EQ(dialog->nextButton(), nullptr);
    EXPECT_EQ(dialog->panel(), std::optional(ACPanelShown{ACMode::dry, ACFan::one, 18, false}));
    // Here the capture itself ends the step, which is why there is no next button. Its code, 41
    // and not the earlier 40, becomes the button's data.
    capture({41});
    EXPECT_EQ(remote->freq, 38000);
    EXPECT_EQ(dialog->step(), ButtonLearnSteps::Save);
    EXPECT_TRUE(dialog->doneButton()->isVisible());
    // Button 3 replaced, at the end of the list.
    const auto& buttons = remote->code->buttons;
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].id, 5);
    // Dry is the second mode, hence 2, and two presses of plus raise the starting 16 to 18. The
    // old button 3 was taken out, so 5 moved to the front.
    EXPECT_EQ(buttons[1], (ACButton{.id = 3, .mode = 2, .fan = 1, .temp = 18, .data = {41}}));
}

TEST_F(AddACButtonTest, TheChosenTemperatureStaysWithin16And32) {
    openDialog(1);
    // No learn reply is played: the choices and the temperature row work without it, since only
    // captures wait for the board.
    chooseLabelled(*dialog, "Cool");
    chooseLabelled(*dialog, "Auto");
    // Each row starts from the temperature the last one left: 16 stays at 16, sixteen presses
    // reach 32, one more changes nothing, and three down give 29. Reordering the rows would change
    // the expected values.
    const struct {
        QAbstractButton* (AddACRemoteButtonDialog::*button)() const;
        int presses;
        std::int64_t shown;
    } cases[] = {
        {&AddACRemoteButtonDialog::minusButton, 1, 16},
        {&AddACRemoteButtonDialog::plusButton, 16, 32},
        {&AddACRemoteButtonDialog::plusButton, 1, 32},
        {&AddACRemoteButtonDialog::minusButton, 3, 29},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.presses; ++i)
            clickShown((dialog->*c.button)());
        EXPECT_EQ(dialog->chosenTemperature(), c.shown);
        EXPECT_EQ(dialog->temperatureLabel()->text(), QString::number(c.shown));
    }
}

TEST_F(AddACButtonTest, DoneStoresTheRemoteThenHandsItOnOnceClosed) {
    ASSERT_NO_FATAL_FAILURE(openAtPowerOn(7, 0));
    capture({70});
    packets();
    clickShown(dialog->doneButton());
    EXPECT_EQ(packets(), std::vector<Json>{learnTelegram(false)});
    ASSERT_TRUE(over.closed());
    // One answer and no more: it carries the very remote the dialog was given, and the dialog had
    // gone before the call.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{true, true}}));
    ASSERT_EQ(storedRemotes().size(), 1u);
    EXPECT_EQ(storedRemotes().front()->code->button(7)->data, Code{70});
    EXPECT_EQ(uploadsWaiting(), 1);
}

TEST_F(AddACButtonTest, ClosingStoresNothingThoughTheCapturedButtonStaysInMemory) {
    ASSERT_NO_FATAL_FAILURE(openAtPowerOn(3, 0));
    capture({70});
    packets();
    clickShown(dialog->header()->closeButton());
    EXPECT_EQ(packets(), std::vector<Json>{learnTelegram(false)});
    ASSERT_TRUE(over.closed());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(storedRemotes().empty());
    // Capturing replaced the button's former code {1} on the shared remote at once, and closing
    // does not bring it back.
    EXPECT_EQ(remote->code->button(3)->data, Code{70});
}

} // namespace
} // namespace halvoro
