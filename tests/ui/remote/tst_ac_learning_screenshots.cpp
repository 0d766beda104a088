// The air-conditioner learning dialogs at each step, in Persian, English and Arabic: Persian
// texts for Persian, the English ones for English and Arabic, the choices and the temperature
// row laid out in the reading direction.
#include "ACLearningWorld.h"
#include "core/model/User.h"
#include "ui/remote/ac/AddACRemoteButtonDialog.h"
#include "ui/remote/ac/AddACRemoteDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace halvoro {
namespace {

// Persian for Persian, English for English and Arabic.
QString learningText(const AppLocalizations& texts, const char* persian, const char* english) {
    return QString::fromUtf8(texts.language() == Language::Persian ? persian : english);
}

// Picks by position, not label, since the same steps run in three languages: position 0 is cool in
// each of them, whatever its text.
void tapChoice(ACLearningFrame& dialog, int choice) {
    QTest::mouseClick(dialog.choiceButtons().at(choice), Qt::LeftButton);
}

// Leaves 60 pixels of width beside the dialog, which is expected to be 300 wide.
constexpr QSize kLearningWindow(360, 800);

// One picture to take: how to get a newly opened dialog to a step, and what must be seen there.
// `name` goes into the picture's name and the failure trace, so it must be unique within its list.
struct LearningShot {
    const char* name;
    // Brings the new dialog to the step.
    std::function<void(test::ACLearningWorld&, ACLearningFrame&)> reach;
    // The step's expected text in each of the two languages; Arabic is compared with the English
    // one.
    const char* persian;
    const char* english;
    // What else the step must show.
    std::function<void(ACLearningFrame&, const AppLocalizations&)> check;
};

// Takes each step's picture in each language. For every shot `make` builds a new dialog, which is
// opened, led to the step by `reach` and then checked: first what the steps share, such as header,
// width, text and readability, then the step's own `check`.
void shootLearningSteps(const char* dialogName, const std::vector<LearningShot>& steps,
                        const std::function<ACLearningFrame*(test::ACLearningWorld&)>& make,
                        const char* persianTitle, const char* englishTitle) {
    // One world serves all the shots. They stay independent because `make` supplies a new dialog
    // with a new remote, so codes learned for one step do not carry over to the next.
    test::ACLearningWorld world;
    for (const LearningShot& step : steps) {
        SCOPED_TRACE(step.name);
        const QStringList written = test::ScreenshotGallery::shootDialog(
            QStringLiteral("%1-%2").arg(dialogName, step.name), kLearningWindow,
            [&](const AppLocalizations& texts, QWidget* window) {
                // Set before `make`, so that the dialog is built in the language of this shot.
                world.language = texts.language();
                ACLearningFrame* dialog = make(world);
                // Opened before `reach`, because the steps are reached as a user would, by clicks
                // on shown buttons and by captures that the open dialog hears.
                DialogRoute::open(window, dialog);
                step.reach(world, *dialog);
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts, learningText(texts, persianTitle, englishTitle));
                auto* dialog = qobject_cast<ACLearningFrame*>(shown);
                ASSERT_TRUE(dialog);
                EXPECT_EQ(dialog->width(), 300);
                EXPECT_EQ(dialog->stepText()->text(),
                          learningText(texts, step.persian, step.english));
                test::expectShows(shown, dialog->stepText()->text());
                test::expectReadable(shown);
                // An empty `std::function` tests false, and calling it would throw, so a step may
                // go without extra checks.
                if (step.check) step.check(*dialog, texts);
            });
        // One picture for each of Persian, English and Arabic.
        EXPECT_EQ(written.size(), 3);
    }
}

void panelFillsTheRoom(ACLearningFrame& dialog, const AppLocalizations&) {
    // The Save step has no panel, so this check suits only the steps that wait for a code.
    ASSERT_TRUE(dialog.panel().has_value());
    // As large as the dialog allows, right under the text.
    const QWidget* square = dialog.stepContent()->findChild<QWidget*>();
    // The panel is found by nesting alone: the first child widget of the step's content, then the
    // first child of that. A further widget put around or before either would make the size checks
    // measure the wrong one.
    const QWidget* panel = square ? square->findChild<QWidget*>() : nullptr;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->width(), panel->height());
    EXPECT_EQ(panel->width(), dialog.stepText()->width()) << "the dialog's whole width";
    const QLabel* text = dialog.stepText();
    // Panel and text may have different parents, so both edges are mapped to the dialog before
    // they are subtracted. With the text ending at 100, the panel may begin at 120 at the latest.
    EXPECT_LE(panel->mapTo(&dialog, QPoint()).y() -
                  text->mapTo(&dialog, QPoint(0, text->height())).y(),
              20);
}

TEST(ACLearningScreenshots, EveryStepOfLearningAWholeAirConditioner) {
    // Cool, then fan 2: position 0 of the modes and position 2 of the speeds, where Auto holds
    // position 0. The next step waits for the off code.
    const auto modeAndFan = [](test::ACLearningWorld&, ACLearningFrame& dialog) {
        tapChoice(dialog, 0);
        tapChoice(dialog, 2);
    };
    const std::vector<LearningShot> steps = {
        {"mode", [](test::ACLearningWorld&, ACLearningFrame&) {}, "حالت را انتخاب کنید",
         "Select mode",
         [](ACLearningFrame& dialog, const AppLocalizations& texts) {
             const auto buttons = dialog.choiceButtons();
             ASSERT_EQ(buttons.size(), 4);
             EXPECT_GT(buttons[1]->y(), buttons[0]->y()) << "one below the other";
             // The first and the last choice stand for the four; the names are resolved for the
             // shot's language inside the loop.
             for (const auto& [button, persian, english] :
                  {std::tuple(buttons[0], "سرمایش", "Cool"),
                   std::tuple(buttons[3], "گرمایش", "Heat")}) {
                 const QString label = learningText(texts, persian, english);
                 EXPECT_EQ(button->accessibleName(), label);
                 QWidget* shownLabel = test::shownWith(button, label);
                 ASSERT_TRUE(shownLabel);
                 // The picture leads the label, and the two stand in the button's middle.
                 auto* picture = button->findChild<QLabel*>();
                 // `findChild` returns the first label it meets, so the pixmap check makes sure
                 // that this is the picture and not the text.
                 ASSERT_TRUE(picture && !picture->pixmap().isNull());
                 test::expectBefore(picture, shownLabel, texts);
                 const int middle =
                     (picture->geometry().left() + shownLabel->geometry().right()) / 2;
                 EXPECT_NEAR(middle, button->width() / 2, 12);
             }
             // No code is awaited while a choice is open, so nothing spins.
             EXPECT_FALSE(dialog.spinner()->isVisible());
         }},
        {"fan", [](test::ACLearningWorld&, ACLearningFrame& dialog) { tapChoice(dialog, 0); },
         "سرعت فن را انتخاب کنید", "Select fan speed",
         [](ACLearningFrame& dialog, const AppLocalizations& texts) {
             const auto buttons = dialog.choiceButtons();
             ASSERT_EQ(buttons.size(), 4);
             EXPECT_EQ(buttons[0]->accessibleName(), learningText(texts, "خودکار", "Auto"));
             test::expectShows(buttons[0], learningText(texts, "خودکار", "Auto"));
             EXPECT_EQ(buttons[0]->y(), buttons[3]->y()) << "side by side";
             // One pair from each end of the row: in Persian and Arabic the first button must
             // stand to the right of the second, in English to its left.
             test::expectBefore(buttons[0], buttons[1], texts);
             test::expectBefore(buttons[2], buttons[3], texts);
         }},
        {"off", modeAndFan,
         "دما را روی کمترین مقدار و حالت و فن را روی موارد انتخاب شده قرار دهید، سپس کولر را "
         "خاموش کنید",
         "Set the temperature to the minimum and the mode and the fan to the selected mode, then "
         "turn off the cooler",
         [](ACLearningFrame& dialog, const AppLocalizations& texts) {
             panelFillsTheRoom(dialog, texts);
             EXPECT_TRUE(dialog.spinner()->isVisible());
             EXPECT_FALSE(dialog.doneButton()->isVisible());
         }},
        {"on",
         [&](test::ACLearningWorld& world, ACLearningFrame& dialog) {
             modeAndFan(world, dialog);
             // The single capture is the off code, which takes the dialog on to switching on.
             world.capture({1});
         },
         "کولر گازی را روشن کنید", "Turn on the air conditioner", panelFillsTheRoom},
        {"temperature",
         [&](test::ACLearningWorld& world, ACLearningFrame& dialog) {
             modeAndFan(world, dialog);
             // Nine captures: 1 is off, 2 is on and also 16 °C, and 3 to 9 are 17 to 23 °C, so the
             // dialog now asks for 24.
             for (std::int64_t code = 1; code <= 9; ++code)
                 world.capture({code});
         },
         "دما را روی 24 درجه تنظیم کنید", "Set temperature to 24",
         [](ACLearningFrame& dialog, const AppLocalizations& texts) {
             panelFillsTheRoom(dialog, texts);
             EXPECT_TRUE(dialog.spinner()->isVisible());
             EXPECT_TRUE(dialog.doneButton()->isVisible());
             test::expectBefore(dialog.header()->title(), dialog.doneButton(), texts);
         }},
        {"done",
         [&](test::ACLearningWorld& world, ACLearningFrame& dialog) {
             modeAndFan(world, dialog);
             // Exactly enough to finish: off, on and the sixteen codes from 17 to 32 °C. One
             // capture fewer would leave the dialog asking for 32.
             for (std::int64_t code = 1; code <= 18; ++code)
                 world.capture({code});
         },
         "تنظیم ریموت کولر گازی به اتمام رسید.",
         "Setting the remote control of the air conditioner has been completed.",
         [](ACLearningFrame& dialog, const AppLocalizations&) {
             EXPECT_FALSE(dialog.spinner()->isVisible());
             EXPECT_TRUE(dialog.doneButton()->isVisible());
             // At the end the text stands alone, with neither choices nor panel beneath it.
             EXPECT_EQ(dialog.stepContent(), nullptr);
         }},
    };
    shootLearningSteps(
        "ac-learning", steps,
        [](test::ACLearningWorld& world) {
            return new AddACRemoteDialog({world.screens,
                                          world.items.app.app.auth().user->buildings.at(0),
                                          world.item, world.newRemote()});
        },
        "افزودن کولر گازی جدید", "Add new air conditioner");
}

TEST(ACLearningScreenshots, TheStepsOfLearningAnExtraButtonOfItsOwn) {
    const auto toTemperature = [](test::ACLearningWorld& world, ACLearningFrame& dialog) {
        world.learnReply(true);
        tapChoice(dialog, 3);
        tapChoice(dialog, 0);
        // `reach` and `check` receive the base class, while the plus, minus and next buttons
        // belong to the derived one. The unchecked cast holds because this test's `make` builds
        // nothing but `AddACRemoteButtonDialog`.
        auto& button = static_cast<AddACRemoteButtonDialog&>(dialog);
        // Six presses from the starting 16 give the 22 that the temperature step checks.
        for (int i = 0; i < 6; ++i)
            QTest::mouseClick(button.plusButton(), Qt::LeftButton);
    };
    const std::vector<LearningShot> steps = {
        {"temperature", toTemperature, "دما را روی مقدار دلخواه تنظیم کنید",
         "Set the temperature to the desired value",
         [](ACLearningFrame& dialog, const AppLocalizations& texts) {
             auto& button = static_cast<AddACRemoteButtonDialog&>(dialog);
             EXPECT_EQ(button.temperatureLabel()->text(), "22");
             test::expectBefore(button.minusButton(), button.temperatureLabel(), texts);
             test::expectBefore(button.temperatureLabel(), button.plusButton(), texts);
             EXPECT_EQ(button.nextButton()->text(), learningText(texts, "مرحله بعد", "next step"));
             EXPECT_FALSE(dialog.doneButton()->isVisible());
         }},
        {"off",
         [&](test::ACLearningWorld& world, ACLearningFrame& dialog) {
             toTemperature(world, dialog);
             // The next button leaves the temperature step; no capture is needed until the air
             // conditioner is switched off.
             QTest::mouseClick(static_cast<AddACRemoteButtonDialog&>(dialog).nextButton(),
                               Qt::LeftButton);
         },
         "دما را روی مقدار انتخاب شده و حالت و فن را روی موارد انتخاب شده قرار دهید، سپس کولر "
         "را خاموش کنید",
         "Set the temperature to the selected value and set the mode and fan to the selected "
         "state, then turn off the cooler",
         [](ACLearningFrame& dialog, const AppLocalizations& texts) {
             panelFillsTheRoom(dialog, texts);
             auto& button = static_cast<AddACRemoteButtonDialog&>(dialog);
             // `nextButton()` can be null, as it is at switching on, so it is asserted before its
             // position is read.
             ASSERT_NE(button.nextButton(), nullptr);
             EXPECT_GT(button.nextButton()->y(), 400) << "under the panel";
         }},
    };
    // Both tests have a step named "off"; the different dialog names keep their pictures apart, as
    // "ac-learning-off" and "ac-button-learning-off".
    shootLearningSteps(
        "ac-button-learning", steps,
        [](test::ACLearningWorld& world) {
            auto remote = world.newRemote();
            // The 4 is the button number that the expected title repeats. The callback stays empty
            // because no step here presses done.
            return new AddACRemoteButtonDialog({world.screens,
                                                world.items.app.app.auth().user->buildings.at(0),
                                                world.item, remote},
                                               4, {});
        },
        "افزودن دستور 4", "Add command 4");
}

} // namespace
} // namespace halvoro
