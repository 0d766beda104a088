// The pixel range picker: each end's plus and minus within their bounds, the slider showing the
// range kept on its scale, done handing the range back and the frame's close handing nothing.
#include "core/support/l10n/AppLocalizations.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/pixel/PixelRangePickerDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/RangeSlider.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <optional>

namespace halvoro {
namespace {

using Range = PixelRangePickerDialog::Range;

// Builds the picker directly, works it through its buttons or its slider's signal, and reads the
// result from range(), the two labels and the slider. The stepping and slider tests never open the
// dialog in a window, because clicks and signals reach it without one. The test of done and close
// goes through DialogRoute, since there the outcome depends on the dialog being closed.
const ThemeColors kRangeTheme = ThemeColors::forMode(true);

// One click and its expected outcome. The range is written as lowest, highest, start, end, so {10,
// 70, 20, 30} is 20 to 30 on a scale of 10 to 70. The button is a pointer to a getter, which lets
// a row name it before a dialog exists.
struct RangeStep {
    const char* name;
    Range range;
    QAbstractButton* (PixelRangePickerDialog::*button)() const;
    double start;
    double end;
};

TEST(PixelRangePicker, EachEndMovesByOneWithinItsBounds) {
    // Start and end must stay at least one apart. From 10 to 12, start plus gives 11, which is
    // still below 12; from 10 to 11 the same click changes nothing.
    const RangeStep steps[] = {
        // The narrowest range at the bottom of the scale: start can go neither way, end not down.
        {"start plus at end-1", {10, 70, 10, 11}, &PixelRangePickerDialog::startPlus, 10, 11},
        {"end minus at start+1", {10, 70, 10, 11}, &PixelRangePickerDialog::endMinus, 10, 11},
        {"start minus at min", {10, 70, 10, 11}, &PixelRangePickerDialog::startMinus, 10, 11},
        {"end plus below max", {10, 70, 10, 11}, &PixelRangePickerDialog::endPlus, 10, 12},
        {"start plus below end-1", {10, 70, 10, 12}, &PixelRangePickerDialog::startPlus, 11, 12},
        {"start minus above min", {10, 70, 20, 30}, &PixelRangePickerDialog::startMinus, 19, 30},
        {"end minus above start+1", {10, 70, 20, 30}, &PixelRangePickerDialog::endMinus, 20, 29},
        {"end plus at max", {10, 70, 20, 70}, &PixelRangePickerDialog::endPlus, 20, 70},
    };
    for (const RangeStep& step : steps) {
        SCOPED_TRACE(step.name);
        // A fresh dialog for each row keeps one click from shifting the next row's starting range.
        PixelRangePickerDialog dialog(step.range, {}, Language::English, kRangeTheme);
        (dialog.*step.button)()->click();
        EXPECT_EQ(dialog.range().start, step.start);
        EXPECT_EQ(dialog.range().end, step.end);
        // QString::number writes 10.0 as "10", so the labels must show whole values without a
        // decimal part.
        EXPECT_EQ(dialog.startLabel()->text(), QString::number(step.start));
        EXPECT_EQ(dialog.endLabel()->text(), QString::number(step.end));
    }
}

TEST(PixelRangePicker, TheSliderShowsTheRangeKeptOnItsScaleAndADragSetsBothEnds) {
    // Both ends lie off the scale: 5 is drawn at 10 and 90 at 70, while range() still reports the
    // 5 it was given.
    PixelRangePickerDialog outside({10, 70, 5, 90}, {}, Language::English, kRangeTheme);
    EXPECT_EQ(outside.slider()->lower(), 10);
    EXPECT_EQ(outside.slider()->upper(), 70);
    EXPECT_EQ(outside.range().start, 5) << "only the slider's picture is kept on the scale";

    PixelRangePickerDialog dialog({10, 70, 20, 30}, {}, Language::English, kRangeTheme);
    // Emitting the signal stands in for a drag. It checks what the dialog does with moved(), not
    // the slider's mouse handling.
    Q_EMIT dialog.slider()->moved(25, 60);
    EXPECT_EQ(dialog.range().start, 25);
    EXPECT_EQ(dialog.range().end, 60);
    EXPECT_EQ(dialog.startLabel()->text(), "25");
    EXPECT_EQ(dialog.endLabel()->text(), "60");
}

TEST(PixelRangePicker, DoneHandsTheRangeBackAndCloseHandsNothing) {
    QWidget window;
    window.resize(800, 600);
    window.show();

    // The optional tells a handler that was never called from one called with some pair.
    std::optional<std::pair<double, double>> handed;
    const auto onDone = [&handed](double start, double end) { handed = {start, end}; };
    auto* dialog =
        new PixelRangePickerDialog({0, 100, 10, 20}, onDone, Language::English, kRangeTheme);
    DialogRoute::open(&window, dialog);
    dialog->endPlus()->click();
    dialog->startMinus()->click();
    dialog->doneButton()->click();
    // The assertion leaves the test on a timeout, so the empty optional is never dereferenced
    // below.
    ASSERT_TRUE(test::waitUntil([&handed] { return handed.has_value(); }));
    // One click on each button: start goes from 10 to 9 and end from 20 to 21.
    EXPECT_EQ(*handed, std::make_pair(9.0, 21.0));

    // Without this reset the pair from the first dialog would still be there for the last check.
    handed.reset();
    auto* closed =
        new PixelRangePickerDialog({0, 100, 10, 20}, onDone, Language::English, kRangeTheme);
    QPointer<QWidget> route = DialogRoute::open(&window, closed);
    // The edit gives the dialog a changed range that it could wrongly hand back on close.
    closed->endPlus()->click();
    closed->header()->closeButton()->click();
    // The QPointer turns null once the route is destroyed, so the check for no result comes after
    // the close has fully run.
    ASSERT_TRUE(test::waitUntil([&route] { return route.isNull(); }));
    EXPECT_FALSE(handed.has_value());
}

TEST(PixelRangePicker, Screens) {
    test::ScreenshotGallery::shootDialog(
        "pixel-range-picker", QSize(800, 400),
        [](const AppLocalizations& texts, QWidget* window) {
            DialogRoute::open(window, new PixelRangePickerDialog({10, 70, 20, 45}, {},
                                                                 texts.language(), kRangeTheme));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            auto* dialog = shown->window()->findChild<PixelRangePickerDialog*>();
            ASSERT_TRUE(dialog);
            // The texts are given in the order Persian, English, Arabic; Arabic expects the
            // English title here.
            test::expectHeader(
                dialog, texts,
                textIn(texts.language(), "تنظیم پیکسل ها", "Adjust Pixels", "Adjust Pixels"));
            EXPECT_EQ(dialog->width(), 600);
            EXPECT_EQ(dialog->height(), 170);
            // Pixels count from the left in every language: start's column, then end's.
            EXPECT_LT(dialog->startLabel()->mapTo(dialog, QPoint()).x(),
                      dialog->slider()->mapTo(dialog, QPoint()).x());
            // mapTo puts each widget's left edge in the dialog's coordinates, so widgets with
            // different parents can be compared.
            EXPECT_LT(dialog->slider()->mapTo(dialog, QPoint()).x(),
                      dialog->endLabel()->mapTo(dialog, QPoint()).x());
            EXPECT_EQ(dialog->startLabel()->text(), "20");
            EXPECT_EQ(dialog->endLabel()->text(), "45");
        });
}

} // namespace
} // namespace halvoro
