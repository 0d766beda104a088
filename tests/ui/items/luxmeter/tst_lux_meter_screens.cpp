// A light meter's dial and its calibration picker, driven through their widgets.
#include "../ItemScreens.h"
#include "core/model/items/luxmeter/LuxMeter.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/luxmeter/LuxMeterPresenter.h"
#include "ui/items/luxmeter/LuxMeterView.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace halvoro {
namespace {

// Checks how a light meter's two readings become a needle angle and a label, and how a long press
// leads through a slider picker to one calibration telegram. The dial's angle and text are static
// functions of the meter, so those cases need no widget. The calibration runs through the real
// picker: keys and values move its slider, OK sends the result, and the world's packets show what
// went out.
struct LuxMeterWorld : test::KindScreens<LuxMeter> {
    LuxMeterWorld() : KindScreens(ItemTypes::luxMeter) {}
    std::shared_ptr<LuxMeter> meter() { return item(); }
};

TEST(LuxMeterTile, NeedleTurnsWithThePercentageAndTheLabelNamesTheReading) {
    LuxMeterWorld world;
    const auto meter = world.meter();
    // The needle turns 2.7 degrees a percent, so 40 gives 108 and 5 gives 13.5. The label gives
    // lux only when the percentage is 0 and the lux value is not; with both at 0 it falls back to
    // 0%, and with both set the percentage wins.
    const struct {
        std::int64_t lux;
        double luxValue;
        qreal degrees;
        const char* text;
    } cases[] = {
        {40, 0, 108, "40%"},      {100, 0, 270, "100%"},      {0, 0, 0, "0%"},
        {0, 523, 0, "523.0 lux"}, {0, 12.25, 0, "12.25 lux"}, {5, 523, 13.5, "5%"},
    };
    for (const auto& c : cases) {
        meter->lux = c.lux;
        meter->luxValue = c.luxValue;
        EXPECT_DOUBLE_EQ(LuxMeterView::needleDegrees(*meter), c.degrees);
        EXPECT_EQ(test::withoutMarks(LuxMeterView::text(*meter)), c.text);
    }
}

TEST(LuxMeterTile, LongPressCalibratesThroughThePickerAndATapDoesNothing) {
    LuxMeterWorld world;
    LuxMeterPresenter presenter(world.context);
    presenter.onClick(world.meter(), &world.over.window);
    // Pending events run first, so that a dialog opened late by the tap would still be caught.
    test::runPending();
    EXPECT_EQ(test::shownWidget<DialogRoute>(), nullptr);
    presenter.onLongClick(world.meter(), &world.over.window);
    SliderPickerDialog* picker = nullptr;
    ASSERT_TRUE(test::waitUntil([&picker] {
        // This list also holds hidden widgets, hence the visibility check.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* found = dynamic_cast<SliderPickerDialog*>(widget);
                found && found->isVisible())
                picker = found;
        return picker != nullptr;
    }));
    EXPECT_EQ(picker->title(), "Enter the amount of brightness caliber");
    EXPECT_EQ(picker->slider()->minimum(), -20);
    EXPECT_EQ(picker->slider()->maximum(), 20);
    // The calibration moves two at a time: a step right, three left, a value between steps
    // taken to the nearest.
    const struct {
        // Without a key the row sets the slider directly. The rows continue from each other: 0 to
        // 2, then three steps down to -4, then 7, halfway between 6 and 8, goes up to 8.
        std::optional<Qt::Key> key;
        int presses;
        int set;
        int shown;
    } moves[] = {{Qt::Key_Right, 1, 0, 2}, {Qt::Key_Left, 3, 0, -4}, {std::nullopt, 0, 7, 8}};
    for (const auto& move : moves) {
        for (int i = 0; i < move.presses; ++i)
            QTest::keyClick(picker->slider(), *move.key);
        if (!move.key) picker->slider()->setValue(move.set);
        EXPECT_EQ(picker->slider()->value(), move.shown);
        EXPECT_EQ(picker->value(), move.shown);
    }
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    const auto sent = world.packets();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), (Json{{"id", world.meter()->id}, {"com", 1}, {"offset", 8}}).dump());
    // Sending does not write the new offset into the meter.
    EXPECT_EQ(world.meter()->offset, 0);
}

TEST(LuxMeterScreens, Screenshots) {
    LuxMeterWorld world;
    const auto meter = world.meter();
    const struct {
        const char* name;
        std::int64_t lux;
        double luxValue;
    } states[] = {{"percent", 40, 0}, {"lux", 0, 523.5}, {"dark", 0, 0}};
    for (const auto& state : states) {
        meter->lux = state.lux;
        meter->luxValue = state.luxValue;
        test::ScreenshotGallery::shoot(
            QStringLiteral("lux-meter-tile-%1").arg(state.name), {120, 120},
            [&meter](const AppLocalizations&) { return new LuxMeterView(*meter); });
    }
}

} // namespace
} // namespace halvoro
