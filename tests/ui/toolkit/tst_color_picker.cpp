/*
 * Tests colour choice from the arithmetic up to the dialogs: HSL conversion, the hue ring with its
 * lightness slider, the fixed colours for a region, and the red, green and blue sliders. The
 * widgets are driven with mouse events or slider values, and their callbacks append to vectors in
 * the fixtures, so a test sees what was reported and whether the dialog had closed by then. Region
 * colours are also read back from the building's settings and the local store. The last test
 * renders the widgets for the screenshot gallery.
 */
#include "DialogWindow.h"
#include "PointerDrag.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingSetting.h"
#include "core/model/layout/Region.h"
#include "core/model/store/StorageManager.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemWorld.h"
#include "ui/toolkit/CircleColorPicker.h"
#include "ui/toolkit/ColorDisc.h"
#include "ui/toolkit/ColorPickerDialog.h"
#include "ui/toolkit/HslColor.h"
#include "ui/toolkit/ItemColor.h"
#include "ui/toolkit/RegionColorSelector.h"
#include "ui/toolkit/RgbSliders.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QDialog>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <numbers>
#include <optional>

namespace halvoro {
namespace {

using test::drag;

// CSS Color Module hsl() reference values.
TEST(HslColor, ConvertsAsTheStandardRule) {
    // For hue 90 at full saturation and lightness 0.5, red is halfway down while green is full:
    // 0.5 * 255 = 127.5 rounds up to 128, hence 0xFF80FF00. Hue 195 gives green 0.75, which is
    // 191.25 and so 0xBF. Hue 360 is the same red as hue 0.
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
        // The way back is compared as a colour and not as HSL, because white, black and grey do
        // not hold the hue they were made from: {210, 1, 1} is plain white.
        const Hsl back = hslOf(QColor::fromRgba(c.rgb));
        EXPECT_EQ(colorFromHsl({back.hue, back.saturation, back.lightness}).rgba(), c.rgb);
    }
}

TEST(HslColor, DarkenedTakesAFifthOffTheLightness) {
    EXPECT_EQ(darkened(Qt::white).rgba(), 0xFFCCCCCCu); // a light grey
    // The fifth is a share of the lightness, not a fixed step. Red goes from 0.5 to 0.4, which
    // gives 0xCC; taking 0.2 off would leave 0.3 and give 0x99.
    EXPECT_EQ(darkened(QColor(0xFFFF0000)).rgba(), 0xFFCC0000u);
    EXPECT_EQ(darkened(Qt::black).rgba(), 0xFF000000u);
}

class ColorPickerTest : public ::testing::Test {
protected:
    static constexpr int kSide = 280;
    // What onChanged delivered, oldest first. The vector belongs to the fixture, so tests that
    // loop over cases clear it between pickers.
    std::vector<QRgb> reported;

    // Makes a shown picker that reports into `reported`. The caller owns it.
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
    // The thumb's left edge travels from 0 to the side less the thumb's own width, so the thumb
    // stays inside the slider. Lightness 0.5 puts the edge at half of that way.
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
        auto p = picker(c.initial);
        EXPECT_DOUBLE_EQ(p->hue(), c.hue);
        EXPECT_DOUBLE_EQ(p->lightness(), c.lightness);
        EXPECT_DOUBLE_EQ(p->lightnessSlider()->thumbRect().left(), c.sliderThumbLeft);
    }
    EXPECT_TRUE(reported.empty()); // nothing at creation
}

TEST_F(ColorPickerTest, RedPutsTheRingThumbAtThreeOClock) {
    auto p = picker(0xFFFF0000);
    // Hue 0 lies on the positive x axis: level with the centre and one radius to its right.
    const QPointF centre = p->huePicker()->thumbRect().center();
    EXPECT_DOUBLE_EQ(centre.y(), kSide / 2.0);
    EXPECT_DOUBLE_EQ(centre.x(), kSide / 2.0 + p->huePicker()->radius());
}

TEST_F(ColorPickerTest, DraggingTheRingTurnsTheHueToThePointer) {
    const QPointF c(kSide / 2.0, kSide / 2.0);
    // The hue is the angle from the centre to the pointer. As y grows downwards, it increases
    // clockwise: straight below is 90, left is 180, straight above is 270. The distance does not
    // count, so a drag that stays well inside the ring works too.
    const struct {
        const char* name;
        QRgb initial;
        QPointF from;
        QPointF to;
        double hue;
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
    // Expected colours have full saturation at the starting lightness. Black has lightness 0 and
    // stays black at any hue. Grey 0x80 has lightness 128 / 255 = 0.502, so the weakest channel
    // comes out at 0.004, which is 1 in 255: 0x80FF01 rather than 0x80FF00.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        reported.clear();
        auto p = picker(k.initial);
        drag(p->huePicker(), k.from, k.to);
        // The tolerance leaves room for rounding in the angle.
        EXPECT_NEAR(p->hue(), k.hue, 1e-9);
        ASSERT_FALSE(reported.empty());
        // The last report is the one at the end of the drag. name() gives "#rrggbb", so alpha
        // stays out of the comparison and a failure prints readable colours.
        EXPECT_EQ(QColor::fromRgba(reported.back()).name().toStdString(),
                  QColor::fromRgba(k.last).name().toStdString());
    }
}

TEST_F(ColorPickerTest, ATapWithoutDragChangesNothing) {
    auto p = picker(0xFFFF0000);
    // This point is 100 below the centre, where a drag would have set the hue to 90.
    test::sendMouse(p->huePicker(), QEvent::MouseButtonPress, QPointF(140, 240));
    test::sendMouse(p->huePicker(), QEvent::MouseButtonRelease, QPointF(140, 240));
    EXPECT_DOUBLE_EQ(p->hue(), 0);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ColorPickerTest, TheSliderHoldsLightnessBetweenBlackAndWhite) {
    // Lightness is the pointer's x over the full width, held within 0 and 1: 70 / 280 is 0.25,
    // while 330 / 280 would pass 1 and is cut to it. Red at lightness 0.25 has half its red
    // channel, 0x80.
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

class RegionColorSelectorTest : public ::testing::Test {
protected:
    test::ItemWorld world;
    // Refers to the settings inside `world`, which therefore has to be declared first.
    BuildingSetting& setting = world.building().setting;
    Region hall;
    RegionColorSelector* shown = nullptr;
    // One entry per callback: true when the dialog was already hidden at that moment.
    std::vector<bool> changesAfterClosing;

    std::unique_ptr<RegionColorSelector> selector() {
        // Colours are stored under the id as text, so this region's key is "3".
        hall.id = 3;
        auto made = std::make_unique<RegionColorSelector>(
            hall, world.building(), world.app.app.displaySettings(),
            [this] { changesAfterClosing.push_back(!shown->isVisible()); },
            AppLocalizations(Language::English));
        // The callback reads `shown`, so it is set before the dialog can be clicked. It points to
        // the newest dialog and is valid for as long as the caller keeps that one.
        shown = made.get();
        made->resize(400, 440);
        made->show();
        return made;
    }
};

TEST_F(RegionColorSelectorTest, AChoiceIsStoredUnderTheRegionIdAfterwhichTheDialogClosesAndTells) {
    // 4290190364 is 0xFFB71C1C in decimal. Colours with full alpha do not fit a signed 32-bit
    // number, so they are held in 64 bits.
    const struct {
        const char* name;
        int button; // -1: reset
        std::optional<std::int64_t> stored;
    } cases[] = {
        {"the first colour", 0, 4290190364},
        {"the last colour", 15, 0xFFBF360C},
        {"reset", -1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The region starts with a colour, so a choice has to replace an entry and a reset has to
        // remove one. Region 4 is there to show that its neighbour's change leaves it alone.
        setting.regionColors["3"] = 0xFF123456;
        setting.regionColors["4"] = 0xFF654321;
        changesAfterClosing.clear();
        auto dialog = selector();
        QTest::mouseClick(c.button < 0 ? dialog->resetButton() : dialog->colorButton(c.button),
                          Qt::LeftButton);
        const auto stored = setting.regionColors.find("3");
        // A missing entry becomes nullopt, which lets one comparison cover both a stored colour
        // and a reset.
        EXPECT_EQ(stored == setting.regionColors.end() ? std::nullopt
                                                       : std::optional(stored->second),
                  c.stored);
        EXPECT_EQ(setting.regionColors.at("4"), 0xFF654321);
        EXPECT_EQ(changesAfterClosing, std::vector<bool>{true});
        // Stored locally as chosen.
        const Json kept = parseJson(world.app.app.store().readString("Settings_10"));
        EXPECT_EQ(kept["regionColors"].contains("3"), c.stored.has_value());
    }
}

TEST_F(RegionColorSelectorTest, ClosingTheFrameChangesNothing) {
    const auto window = test::dialogWindow();
    // release() is needed: the temporary unique_ptr would otherwise delete the dialog at the end
    // of this statement.
    auto* dialog = openDialog(window.get(), selector().release(), test::darkColors());
    ASSERT_TRUE(dialog->isVisible());
    dialog->reject();
    EXPECT_TRUE(setting.regionColors.empty());
    EXPECT_TRUE(changesAfterClosing.empty());
}

TEST(ItemColor, EachChannelIsItsFractionTimes255ToTheNearestKeptIn0To255) {
    // Color lists alpha first, then red, green and blue. 0.5 * 255 = 127.5 becomes 128, 0.002 *
    // 255 = 0.51 becomes 1, and 0.0019 * 255 = 0.48 becomes 0. In the last row 1.5 is cut to 255
    // and -0.25 to 0.
    const struct {
        QColor given;
        Color expected;
    } cases[] = {
        {QColor::fromRgbF(0.5f, 0.002f, 1.0f), Color{255, 128, 1, 255}},
        {QColor::fromRgbF(0.498f, 0.0019f, 0.9981f, 0.6f), Color{153, 127, 0, 255}},
        {QColor(0, 128, 255, 0), Color{0, 0, 128, 255}},
        // Colours outside the 8-bit range (extended RGB) are kept within it.
        {QColor::fromRgbF(1.5f, -0.25f, 0.2f), Color{255, 255, 0, 51}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colorOf(c.given), c.expected) << c.given.name(QColor::HexArgb).toStdString();
        // Whole 8-bit channels survive the trip to QColor and back unchanged.
        EXPECT_EQ(colorOf(qColorOf(c.expected)), c.expected);
    }
}

class ColorPickerDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<QWidget> window = test::dialogWindow();
    std::vector<QColor> chosen;
    std::vector<bool> closedFirst;
    ColorPickerDialog* dialog = nullptr;

    void open(const QColor& start, Qt::LayoutDirection direction = Qt::LeftToRight) {
        // Set before the dialog opens, so that it comes up in a page that already has this
        // direction.
        window->setLayoutDirection(direction);
        dialog = new ColorPickerDialog(
            start,
            [this](const QColor& colour) {
                chosen.push_back(colour);
                // Asks the dialog itself, so the callback has to run while the dialog still
                // exists, hidden or not.
                closedFirst.push_back(!dialog->isVisible());
            },
            AppLocalizations(Language::English));
        route = openDialog(window.get(), dialog, test::darkColors());
        test::runPending();
    }
    // A QPointer turns null when the route is deleted, so a test can check it before use.
    QPointer<DialogRoute> route;
};

TEST_F(ColorPickerDialogTest, OkAtOnceGivesTheStartingColourAlphaIncluded) {
    // Alpha 128 has no slider of its own here, so it has to pass through the dialog untouched.
    const QColor start(10, 20, 30, 128);
    open(start);
    EXPECT_EQ(dialog->sliders()->slider(RgbSliders::Red)->value(), 10);
    EXPECT_EQ(dialog->sliders()->slider(RgbSliders::Blue)->value(), 30);
    EXPECT_EQ(dialog->sliders()->slider(RgbSliders::Green)->maximum(), 255);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<QColor>{start});
    EXPECT_EQ(closedFirst, std::vector<bool>{true});
}

TEST_F(ColorPickerDialogTest, OneSliderChangesOnlyItsChannelAndTheDiscFollowsAtOnce) {
    open(QColor(200, 10, 90, 255));
    dialog->sliders()->slider(RgbSliders::Green)->setValue(128);
    // Read without running the event loop in between, so the disc must have changed within
    // setValue().
    EXPECT_EQ(dialog->disc()->color(), QColor(200, 128, 90));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<QColor>{QColor(200, 128, 90, 255)});
}

TEST_F(ColorPickerDialogTest, ClosingOtherwiseHandsNothingOn) {
    open(QColor(1, 2, 3));
    // Moves away from the starting colour first, so there is a change that could be handed on by
    // mistake.
    dialog->sliders()->slider(RgbSliders::Red)->setValue(250);
    ASSERT_TRUE(route);
    route->reject();
    test::runPending();
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ColorPickerDialogTest, SlidersRunLeftToRightInARightToLeftPage) {
    open(QColor(0, 0, 0), Qt::RightToLeft);
    for (const auto channel : {RgbSliders::Red, RgbSliders::Green, RgbSliders::Blue}) {
        QSlider* slider = dialog->sliders()->slider(channel);
        EXPECT_EQ(slider->layoutDirection(), Qt::LeftToRight);
        // Checked as well as the direction, because an inverted slider would run from right to
        // left even in a left-to-right layout.
        EXPECT_FALSE(slider->invertedAppearance());
    }
}

TEST(Screenshots, ColourPickerAndRegionColours) {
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
    // The builder below holds the world and the region by reference, so both stay alive until its
    // pictures are taken.
    test::ItemWorld world;
    Region hall;
    ScreenshotGallery::shootDialog(
        "regioncolors", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            openDialog(window,
                       new RegionColorSelector(hall, world.building(),
                                               world.app.app.displaySettings(), {}, texts),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.selectRegionColor()));
            test::expectShows(shown, texts.reset());
        });
    ScreenshotGallery::shootDialog(
        "colorpickerdialog", {1280, 800},
        [](const AppLocalizations& texts, QWidget* window) {
            openDialog(window, new ColorPickerDialog(QColor(0xFF2196F3), {}, texts),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            // The expected text is chosen by language, given in the order Persian, English,
            // Arabic.
            test::expectHeader(shown, texts,
                               textIn(language, "رنگ مورد نظر را انتخاب کنید",
                                      "Select the desired color", "اختر اللون المطلوب"));
            test::expectShows(shown, textIn(language, "تایید", "Ok", "نعم"));
        });
}

} // namespace
} // namespace halvoro
