/*
 * Checks the dialogs that set a value on a slider or a time on a row of wheels, and the number
 * wheel by itself. The dialog tests open a form over a window, move its controls by key or by
 * call, click OK and compare what the callback received and whether the dialog had closed before.
 * The time dialog writes into a Time shared with the caller, so its test looks at that object as
 * well as at the callback. The wheel tests need no dialog and cover its limits, its step and its
 * input.
 */
#include "../DialogWindow.h"
#include "../PointerDrag.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QDialog>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace halvoro {
namespace {

using ValuePickersUnit = PersianTimePickerDialog::Unit;
const AppLocalizations kValuePickersEnglish(Language::English);

using test::Answers;

// The range decides the step. From 0 to 100 the slider has 101 positions one apart; from -20 to 20
// it has 40 / 2 + 1 = 21, two apart. A start of 5 lies between the steps 4 and 6: it is reported
// as it stands if untouched, and Left takes it to 4, not to 3.
TEST(SliderPickerDialog, OkReportsTheValueTheSliderStandsAt) {
    const auto window = test::dialogWindow();
    const struct {
        const char* name;
        double min, max;
        int value;
        // Empty means that OK is clicked without touching the slider first.
        std::optional<Qt::Key> key;
        int reported;
        int positions;
    } cases[] = {
        {"untouched", 0, 100, 37, std::nullopt, 37, 101},
        {"moved to the end", 0, 100, 37, Qt::Key_End, 100, 101},
        {"one step left", 0, 100, 37, Qt::Key_Left, 36, 101},
        {"thirteen values to 12", 0, 12, 12, Qt::Key_End, 12, 13},
        {"two a step from -20 to 20", -20, 20, 0, Qt::Key_Right, 2, 21},
        {"two a step, down to the low end", -20, 20, 0, Qt::Key_Home, -20, 21},
        {"an odd start stays until moved", -20, 20, 5, std::nullopt, 5, 21},
        {"an odd start moves onto a step", -20, 20, 5, Qt::Key_Left, 4, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the lists compared below hold the answers of one dialog.
        Answers answers;
        std::vector<int> values;
        auto* form = new SliderPickerDialog({.onSelect =
                                                 [&](int v) {
                                                     values.push_back(v);
                                                     answers.heard();
                                                 },
                                             .title = "Brightness",
                                             .value = c.value,
                                             .min = c.min,
                                             .max = c.max},
                                            kValuePickersEnglish);
        answers.dialog = openDialog(window.get(), form, test::darkColors());
        const QSlider* slider = form->slider();
        // Counts the places the slider can stand at from its ends and the form's step, both ends
        // included.
        EXPECT_EQ((slider->maximum() - slider->minimum()) / form->step() + 1, c.positions);
        if (c.key) QTest::keyClick(form->slider(), *c.key);
        QTest::mouseClick(form->okButton(), Qt::LeftButton);
        // Exactly one value: moving the slider alone reports nothing, OK does.
        EXPECT_EQ(values, std::vector<int>{c.reported});
        EXPECT_EQ(answers.closedFirst, std::vector<bool>{true});
    }
}

// Four fifths of the width and half the height, at most 500 by 200. At 400 by 300 that is 320 by
// 150, under both limits.
TEST(SliderPickerDialog, SizeFollowsTheScreenUpToItsLimits) {
    SliderPickerDialog form({.title = "x"}, kValuePickersEnglish);
    EXPECT_EQ(form.dialogSize({1920, 1080}), QSizeF(500, 200));
    EXPECT_EQ(form.dialogSize({400, 300}), QSizeF(320, 150));
}

// What a wheel is expected to offer. The count pins down the step: 50 values from 0 to 980 are 980
// / 49 = 20 apart.
struct WheelRange {
    ValuePickersUnit unit;
    int first;
    int last;
    int count;
};

// The default options offer hours, minutes and seconds; a row names just what differs from that. A
// maximum of four minutes shortens the minute wheel to 0 to 4 but leaves the seconds at 0 to 59.
TEST(PersianTimePickerDialog, OffersOneWheelPerUnitFromDaysAtTheLeftToMillisecondsAtTheRight) {
    using Options = PersianTimePickerDialog::Options;
    const struct {
        const char* name;
        Options options;
        std::vector<WheelRange> leftToRight;
    } cases[] = {
        {"defaults",
         {},
         {{ValuePickersUnit::Hour, 0, 23, 24},
          {ValuePickersUnit::Minute, 0, 59, 60},
          {ValuePickersUnit::Second, 0, 59, 60}}},
        {"milliseconds",
         {.hasHour = false, .hasMinutes = false, .hasMilliSecond = true},
         {{ValuePickersUnit::Second, 0, 59, 60}, {ValuePickersUnit::Millisecond, 0, 980, 50}}},
        {"four minutes at most, no hours",
         {.hasHour = false, .maxTime = Time(TimeParts{.m = 4})},
         {{ValuePickersUnit::Minute, 0, 4, 5}, {ValuePickersUnit::Second, 0, 59, 60}}},
        {"days",
         {.hasDay = true, .hasMinutes = false, .hasSecond = false},
         {{ValuePickersUnit::Day, 0, 30, 31}, {ValuePickersUnit::Hour, 0, 23, 24}}},
    };
    // The expected order is the same in both directions: days stay at the left even where a
    // right-to-left layout would mirror the row.
    for (Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (direction == Qt::RightToLeft ? " rtl" : " ltr"));
            // Set before the form is built, because widgets take their direction from the
            // application. The setting is shared by the whole process, so it is put back after the
            // loops.
            QApplication::setLayoutDirection(direction);
            PersianTimePickerDialog form({}, std::make_shared<Time>(), c.options,
                                         kValuePickersEnglish);
            // The wheels get their places from the layout, so the form needs a size and must be
            // shown before x() is read.
            form.resize(500, 300);
            form.show();
            // wheel() gives null for a unit that is not offered. Counting the others catches a
            // wheel too many, which the loop over the expected ones would miss.
            int offered = 0;
            for (ValuePickersUnit unit :
                 {ValuePickersUnit::Day, ValuePickersUnit::Hour, ValuePickersUnit::Minute,
                  ValuePickersUnit::Second, ValuePickersUnit::Millisecond})
                offered += form.wheel(unit) != nullptr;
            EXPECT_EQ(offered, int(c.leftToRight.size()));
            // Starts below 0 so that a first wheel at x = 0 still passes.
            int lastX = -1;
            for (const WheelRange& range : c.leftToRight) {
                NumberWheel* wheel = form.wheel(range.unit);
                ASSERT_NE(wheel, nullptr);
                EXPECT_GT(wheel->x(), lastX);
                lastX = wheel->x();
                const std::vector<int> values = wheel->values();
                EXPECT_EQ(values.front(), range.first);
                EXPECT_EQ(values.back(), range.last);
                EXPECT_EQ(int(values.size()), range.count);
            }
        }
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// The minute wheel goes from 30 to its end at 59 and the hour is not touched. The dialog changes
// the caller's object itself, so the new values are read from time and not from a result.
TEST(PersianTimePickerDialog, WheelsWriteIntoTheGivenTimeAndOkHandsItOnAfterClosing) {
    const auto window = test::dialogWindow();
    auto time = std::make_shared<Time>(TimeParts{.h = 2, .m = 30});
    Answers answers;
    // Keeps addresses, to prove that the callback gets the very object passed in and not a copy.
    std::vector<Time*> selected;
    auto* form = new PersianTimePickerDialog(
        [&](Time& t) {
            selected.push_back(&t);
            answers.heard();
        },
        time, {.hasMilliSecond = true}, kValuePickersEnglish);
    answers.dialog = openDialog(window.get(), form, test::darkColors());
    EXPECT_EQ(form->wheel(ValuePickersUnit::Hour)->value(), 2);
    EXPECT_EQ(form->wheel(ValuePickersUnit::Minute)->value(), 30);
    form->wheel(ValuePickersUnit::Minute)->turn(100); // stops at the end, no wrap
    // Three steps of 20 from 0, so 60 milliseconds.
    form->wheel(ValuePickersUnit::Millisecond)->turn(3);
    QTest::mouseClick(form->okButton(), Qt::LeftButton);
    EXPECT_EQ(time->m, 59);
    EXPECT_EQ(time->ms, 60);
    EXPECT_EQ(time->h, 2);
    EXPECT_EQ(selected, std::vector<Time*>{time.get()});
    EXPECT_EQ(answers.closedFirst, std::vector<bool>{true});
}

// The time dialog is included because its wheels write into the shared Time directly; closing it
// must still not call the callback.
TEST(ValueDialogs, ClosingWithoutOkAnswersNothing) {
    const auto window = test::dialogWindow();
    int answers = 0;
    const std::vector<DialogForm*> forms = {
        new SliderPickerDialog({.onSelect = [&](int) { ++answers; }, .title = "x"},
                               kValuePickersEnglish),
        new PersianTimePickerDialog([&](Time&) { ++answers; }, std::make_shared<Time>(), {},
                                    kValuePickersEnglish),
    };
    for (DialogForm* form : forms)
        openDialog(window.get(), form, test::darkColors())->reject();
    EXPECT_EQ(answers, 0);
}

// shown() is the value before, the current one and the one after, with an empty place past either
// end. From 3, five steps down would be -2, so the wheel stops at 1. A turn counts steps and not
// units: one turn from 40 with step 20 gives 60.
TEST(NumberWheel, StopsAtBothEndsAndMovesByItsStep) {
    const struct {
        NumberWheel::Options options;
        int turn;
        int value;
        std::array<std::optional<int>, 3> shown;
    } cases[] = {
        {{.min = 1, .max = 10, .value = 10}, 0, 10, {9, 10, std::nullopt}},
        {{.min = 1, .max = 10, .value = 10}, 5, 10, {9, 10, std::nullopt}},
        {{.min = 1, .max = 10, .value = 3}, -5, 1, {std::nullopt, 1, 2}},
        {{.min = 0, .max = 980, .step = 20, .value = 40}, 1, 60, {40, 60, 80}},
        {{.min = 0, .max = 980, .step = 20, .value = 980}, 1, 980, {960, 980, std::nullopt}},
    };
    for (const auto& c : cases) {
        NumberWheel wheel(c.options);
        wheel.turn(c.turn);
        EXPECT_EQ(wheel.value(), c.value);
        EXPECT_EQ(wheel.shown(), c.shown);
    }
}

// One wheel goes through three kinds of input in a row, so each expected value builds on the one
// before: 10, 12, 11, 14.
TEST(NumberWheel, FollowsTheMouseWheelTheKeysAndDrags) {
    NumberWheel wheel({.min = 0, .max = 59, .value = 10});
    wheel.resize(100, 150);
    // A wheel notch is 120 in Qt, so -240 is two notches towards the user, and 10 becomes 12.
    QWheelEvent down(QPointF(50, 75), QPointF(50, 75), {}, QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&wheel, &down);
    EXPECT_EQ(wheel.value(), 12);
    QTest::keyClick(&wheel, Qt::Key_Up);
    EXPECT_EQ(wheel.value(), 11);
    // The drag ends at y = -10, above the wheel's top edge, and its full 150 pixels still count as
    // three steps.
    test::drag(&wheel, QPointF(50, 140), QPointF(50, 140 - 3 * 50)); // up: larger numbers
    EXPECT_EQ(wheel.value(), 14);
}

TEST(Screenshots, ValuePickers) {
    using test::ScreenshotGallery;
    ScreenshotGallery::shootDialog(
        "sliderpicker", {1280, 800},
        [](const AppLocalizations& texts, QWidget* window) {
            // The limits are left at their defaults, within which 37 must be shown unchanged.
            openDialog(window, new SliderPickerDialog({.title = "Brightness", .value = 37}, texts),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("Brightness"));
            test::expectShows(shown, QStringLiteral("37"));
            test::expectShows(shown, texts.pickerOk());
        });
    ScreenshotGallery::shootDialog(
        "timepicker", {1280, 800},
        [](const AppLocalizations& texts, QWidget* window) {
            // Days and milliseconds are added to the three default units, so five wheels stand
            // side by side, the widest form the dialog takes.
            openDialog(
                window,
                new PersianTimePickerDialog({}, std::make_shared<Time>(TimeParts{.h = 1, .m = 5}),
                                            {.hasDay = true, .hasMilliSecond = true}, texts),
                test::darkColors());
        },
        // A wheel per unit, each named in the language.
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.selectTime()));
            test::expectShows(shown, texts.pickerOk());
            // The unit names come from the same texts as the dialog, so the check follows the
            // language of the shot.
            for (const std::string_view unit :
                 {texts.day(), texts.hour(), texts.minute(), texts.second(), texts.millisecond()})
                test::expectShows(shown, unit);
        });
}

} // namespace
} // namespace halvoro
