/*
 * Checks HSL to RGB conversion, the round colour picker with its hue ring and lightness slider,
 * and the colour dialog with its RGB sliders. The picker tests build a 280-pixel square picker
 * whose callback appends to a shared list, send pointer events, then read the hue or lightness and
 * the last colour reported. The dialog tests open the dialog over a window, move a slider or leave
 * it alone, and compare what the OK button hands over. The screenshot test at the end also checks
 * layout direction, header and button text.
 */
#include "../DialogWindow.h"
#include "../PointerDrag.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/CircleColorPicker.h"
#include "ui/toolkit/pickers/ColorDisc.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/HslColor.h"
#include "ui/toolkit/pickers/RgbSliders.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QDialog>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <numbers>

namespace halvoro {
namespace {

using test::drag;

// CSS Color Module hsl() reference values.
TEST(HslColor, ConvertsAsTheStandardRule) {
    // Hue is in degrees, saturation and lightness run from 0 to 1. For hue 195 at lightness 0.5
    // the green channel is 0.75, so 0.75 * 255 = 191.25 rounds to 191 (0xBF). For hue 90 the red
    // channel is 0.5, and 127.5 rounds up to 0x80.
    const struct {
        Hsl hsl;
        QRgb rgb;
    } cases[] = {
        {{0, 1, 0.5}, 0xFFFF0000},   {{90, 1, 0.5}, 0xFF80FF00},  {{120, 1, 0.25}, 0xFF008000},
        {{30, 1, 0.5}, 0xFFFF8000},  {{240, 1, 0.5}, 0xFF0000FF}, {{300, 1, 0.5}, 0xFFFF00FF},
        {{0, 0, 0.5}, 0xFF808080},   {{210, 1, 1}, 0xFFFFFFFF},   {{210, 1, 0}, 0xFF000000},
        {{360, 1, 0.5}, 0xFFFF0000}, {{195, 1, 0.5}, 0xFF00BFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colorFromHsl(c.hsl).rgba(), c.rgb) << c.hsl.hue << " " << c.hsl.lightness;
        // The way back is judged by the colour it gives and not by the fields of Hsl. White made
        // from hue 210 holds no trace of that hue, so comparing hues would fail on a correct
        // conversion.
        const Hsl back = hslOf(QColor::fromRgba(c.rgb));
        EXPECT_EQ(colorFromHsl({back.hue, back.saturation, back.lightness}).rgba(), c.rgb);
    }
}

TEST(HslColor, DarkenedTakesAFifthOffTheLightness) {
    EXPECT_EQ(darkened(Qt::white).rgba(), 0xFFCCCCCCu); // a light grey
    EXPECT_EQ(darkened(QColor(0xFFFF0000)).rgba(), 0xFFCC0000u);
    EXPECT_EQ(darkened(Qt::black).rgba(), 0xFF000000u);
}

// The callback of a picker writes into the fixture's list through this, so a picker must not
// outlive the fixture. The tests keep theirs in a local variable.
class ColorPickerTest : public ::testing::Test {
protected:
    static constexpr int kSide = 280;
    std::vector<QRgb> reported;

    std::unique_ptr<CircleColorPicker> picker(QRgb initial) {
        auto made = std::make_unique<CircleColorPicker>(CircleColorPicker::Options{
            .onChanged = [this](const QColor& c) { reported.push_back(c.rgba()); },
            .size = {kSide, kSide},
            .initialColor = QColor::fromRgba(initial)});
        made->show();
        return made;
    }
};

TEST_F(ColorPickerTest, StartsFromTheHueAndLightnessOfTheColour) {
    // The left edge of the thumb can travel the width of the slider less the thumb itself. Its
    // place is the lightness times that distance, so 0.5 puts it at sliderEnd / 2.
    const double sliderEnd = kSide - LightnessSlider::kThumbSize;
    const struct {
        QRgb initial;
        double hue;
        double lightness;
        double sliderThumbLeft;
    } cases[] = {
        {0xFFFF0000, 0, 0.5, sliderEnd / 2},
        {0xFF000000, 0, 0, 0},
        {0xFFFFFFFF, 0, 1, sliderEnd},
        {0xFF0000FF, 240, 0.5, sliderEnd / 2},
    };
    for (const auto& c : cases) {
        // The list is not cleared between rows, so the check after the loop covers the four
        // pickers together.
        auto p = picker(c.initial);
        EXPECT_DOUBLE_EQ(p->hue(), c.hue);
        EXPECT_DOUBLE_EQ(p->lightness(), c.lightness);
        EXPECT_DOUBLE_EQ(p->lightnessSlider()->thumbRect().left(), c.sliderThumbLeft);
    }
    EXPECT_TRUE(reported.empty()); // nothing at creation
}

// Hue 0 lies straight to the right of the centre: the thumb shares the centre's y and is one
// radius away in x.
TEST_F(ColorPickerTest, RedPutsTheRingThumbAtThreeOClock) {
    auto p = picker(0xFFFF0000);
    const QPointF centre = p->huePicker()->thumbRect().center();
    EXPECT_DOUBLE_EQ(centre.y(), kSide / 2.0);
    EXPECT_DOUBLE_EQ(centre.x(), kSide / 2.0 + p->huePicker()->radius());
}

// Screen y grows downwards, so hues run clockwise from three o'clock: below the centre is 90, left
// is 180, above is 270. The angle alone counts, which is why a pointer 30 pixels left of the
// centre, well inside the ring, still gives 180.
TEST_F(ColorPickerTest, DraggingTheRingTurnsTheHueToThePointer) {
    const QPointF c(kSide / 2.0, kSide / 2.0);
    const struct {
        const char* name;
        QRgb initial;
        QPointF from;
        QPointF to;
        double hue;
        // The colour follows from the new hue and the lightness kept from the start. Black has
        // lightness 0, so it turns to hue 90 and still reports black. The grey row ends in blue 1
        // because at lightness 128 / 255 the lowest channel is 2 * 128 - 255 = 1.
        QRgb last;
    } cases[] = {
        {"below the centre", 0xFFFF0000, c + QPointF(0, 40), c + QPointF(0, 100), 90, 0xFF80FF00},
        {"above the centre", 0xFFFF0000, c - QPointF(0, 40), c - QPointF(0, 100), 270, 0xFF8000FF},
        {"inside the ring, left", 0xFFFF0000, c - QPointF(10, 0), c - QPointF(30, 0), 180,
         0xFF00FFFF},
        {"black stays black", 0xFF000000, c + QPointF(0, 40), c + QPointF(0, 100), 90, 0xFF000000},
        // Its lightness is 128 / 255, a shade above one half.
        {"grey comes out saturated", 0xFF808080, c + QPointF(0, 40), c + QPointF(0, 100), 90,
         0xFF80FF01},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        reported.clear();
        auto p = picker(k.initial);
        drag(p->huePicker(), k.from, k.to);
        // The tolerance leaves room for floating-point rounding in the angle.
        EXPECT_NEAR(p->hue(), k.hue, 1e-9);
        // Stops the test here when nothing was reported, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(reported.empty());
        // Names are compared so that a failure prints readable #rrggbb text instead of a decimal
        // number.
        EXPECT_EQ(QColor::fromRgba(reported.back()).name().toStdString(),
                  QColor::fromRgba(k.last).name().toStdString());
    }
}

// The point is 100 pixels straight below the centre, where a drag would give hue 90. Press and
// release without a move in between must leave hue 0 and report nothing.
TEST_F(ColorPickerTest, ATapWithoutDragChangesNothing) {
    auto p = picker(0xFFFF0000);
    test::sendMouse(p->huePicker(), QEvent::MouseButtonPress, QPointF(140, 240));
    test::sendMouse(p->huePicker(), QEvent::MouseButtonRelease, QPointF(140, 240));
    EXPECT_DOUBLE_EQ(p->hue(), 0);
    EXPECT_TRUE(reported.empty());
}

// Positions past the ends are held at 0 and 1. Within the slider, x = 70 of 280 gives 0.25, and
// red at that lightness has a red channel of 2 * 0.25 = 0.5, which rounds to 128 (0x80).
TEST_F(ColorPickerTest, TheSliderHoldsLightnessBetweenBlackAndWhite) {
    const struct {
        const char* name;
        double toX;
        double lightness;
        QRgb last;
    } cases[] = {
        {"beyond the right end", kSide + 50, 1, 0xFFFFFFFF},
        {"beyond the left end", -50, 0, 0xFF000000},
        {"a quarter in", kSide / 4.0, 0.25, 0xFF800000},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        reported.clear();
        auto p = picker(0xFFFF0000);
        drag(p->lightnessSlider(), QPointF(kSide / 2.0, 13), QPointF(k.toX, 13));
        EXPECT_DOUBLE_EQ(p->lightness(), k.lightness);
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), k.last);
    }
}

class ColorPickerDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<QWidget> window = test::dialogWindow();
    std::vector<QColor> chosen;
    // One entry per callback: true when the dialog was already hidden at the moment the colour
    // arrived.
    std::vector<bool> closedFirst;
    ColorPickerDialog* dialog = nullptr;

    void open(const QColor& start, Qt::LayoutDirection direction = Qt::LeftToRight) {
        window->setLayoutDirection(direction);
        dialog = new ColorPickerDialog(
            start,
            [this](const QColor& colour) {
                chosen.push_back(colour);
                closedFirst.push_back(!dialog->isVisible());
            },
            AppLocalizations(Language::English));
        route = openDialog(window.get(), dialog, test::darkColors());
        test::runPending();
    }
    // A QPointer turns null once the route is destroyed, so a test can check it before calling
    // through it.
    QPointer<DialogRoute> route;
};

TEST_F(ColorPickerDialogTest, OkAtOnceGivesTheStartingColourAlphaIncluded) {
    const QColor start(10, 20, 30, 128);
    open(start);
    EXPECT_EQ(dialog->sliders()->slider(RgbSliders::Red)->value(), 10);
    EXPECT_EQ(dialog->sliders()->slider(RgbSliders::Blue)->value(), 30);
    EXPECT_EQ(dialog->sliders()->slider(RgbSliders::Green)->maximum(), 255);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<QColor>{start});
    EXPECT_EQ(closedFirst, std::vector<bool>{true});
}

// Red 200 and blue 90 must survive the change of green. The disc is read before OK is clicked, so
// it has to follow the slider itself and not the confirmation.
TEST_F(ColorPickerDialogTest, OneSliderChangesOnlyItsChannelAndTheDiscFollowsAtOnce) {
    open(QColor(200, 10, 90, 255));
    dialog->sliders()->slider(RgbSliders::Green)->setValue(128);
    EXPECT_EQ(dialog->disc()->color(), QColor(200, 128, 90));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<QColor>{QColor(200, 128, 90, 255)});
}

// The slider is moved first, so there is a changed colour that rejecting the route has to drop.
TEST_F(ColorPickerDialogTest, ClosingOtherwiseHandsNothingOn) {
    open(QColor(1, 2, 3));
    dialog->sliders()->slider(RgbSliders::Red)->setValue(250);
    ASSERT_TRUE(route);
    route->reject();
    test::runPending();
    EXPECT_TRUE(chosen.empty());
}

// Child widgets take over the direction of their parent unless they set their own, so the
// right-to-left window would otherwise put 0 at the right end.
TEST_F(ColorPickerDialogTest, SlidersRunLeftToRightInARightToLeftPage) {
    open(QColor(0, 0, 0), Qt::RightToLeft);
    for (const auto channel : {RgbSliders::Red, RgbSliders::Green, RgbSliders::Blue}) {
        QSlider* slider = dialog->sliders()->slider(channel);
        EXPECT_EQ(slider->layoutDirection(), Qt::LeftToRight);
        EXPECT_FALSE(slider->invertedAppearance());
    }
}

TEST(Screenshots, ColourPickers) {
    using test::ScreenshotGallery;
    ScreenshotGallery::shoot(
        "colorpicker", {300, 360},
        [](const AppLocalizations&) {
            return new CircleColorPicker({.size = {300, 290}, .initialColor = QColor(0xFF2196F3)});
        },
        [](QWidget* shown, const AppLocalizations&) {
            // A colour wheel has no reading order.
            EXPECT_EQ(shown->layoutDirection(), Qt::LeftToRight);
        });
    ScreenshotGallery::shootDialog(
        "colorpickerdialog", {1280, 800},
        [](const AppLocalizations& texts, QWidget* window) {
            // The empty callback is enough because the shot is taken without choosing a colour.
            openDialog(window, new ColorPickerDialog(QColor(0xFF2196F3), {}, texts),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            // The expected words are spelled out in Persian, English and Arabic, so a wrong entry
            // in the texts shows up here.
            test::expectHeader(shown, texts,
                               textIn(language, "رنگ مورد نظر را انتخاب کنید",
                                      "Select the desired color", "اختر اللون المطلوب"));
            test::expectShows(shown, textIn(language, "تایید", "Ok", "نعم"));
        });
}

} // namespace
} // namespace halvoro
