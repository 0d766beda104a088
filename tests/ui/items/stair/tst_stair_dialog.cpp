// A stair light's control dialog: what it shows for each output type and what each control
// sends the board; and its installation dialog: its choices, the Save button's rule and a
// refused save.
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "StairConfigSteps.h"
#include "core/model/items/stair/Stair.h"
#include "testkit/CapturedSnackbars.h"
#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/stair/StairConfigDialog.h"
#include "ui/items/stair/StairDialog.h"
#include "ui/items/stair/StairView.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvoro {
namespace {

// Works a stair light's two dialogs without a board: reports go into the light through
// onUpdateItem, and what a control sends is read from the world's packets. StairDialogWorld opens
// the control dialog the way a long press does. StairConfigWorld opens the installation dialog
// with a save function that counts the call and keeps its completion, so the test decides when and
// how a save ends. Each telegram has to be read before the next control is worked, because
// sentOne() expects exactly one.
struct StairDialogWorld : test::ItemDialogWorld {
    std::shared_ptr<Stair> stair = items.item<Stair>(ItemTypes::stair);

    // The type is set before the long press because the dialog picks its sliders and rows by it.
    // The tests put the returned dialog into a unique_ptr declared after the world, so it is
    // deleted while the light and the context still exist.
    StairDialog* open(StairType type) {
        stair->type = type;
        auto presenter = makeStairPresenter({.context = context});
        presenter->onLongClick(stair, &over.window);
        // The long press itself asks the board for the light's state. That request is dropped
        // here, or sentOne() would count two telegrams after the first control is used.
        packets();
        return test::waitShown<StairDialog>();
    }
    // The one telegram sent since the last look.
    Json sentOne() {
        // A wrong count marks the test as failed but does not stop it, so an empty list needs its
        // own answer: a null Json in place of front() of nothing.
        const auto sent = packets();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Json() : sent.front();
    }
};

// Rows are told apart by their picture. Comparing the whole list checks their number and their
// order too.
std::vector<ImagesList> picturesOf(const StairDialog& dialog) {
    std::vector<ImagesList> pictures;
    for (const ItemRow* row : dialog.rows())
        pictures.push_back(row->picture());
    return pictures;
}

TEST(StairDialog, EachTypeShowsItsSlidersAndPresenceRows) {
    const struct {
        StairType type;
        bool brightness;
        std::size_t colourSliders;
        std::vector<ImagesList> rows;
    } cases[] = {
        {StairType::relay,
         false,
         0,
         {ImagesList::Cancel, ImagesList::StairSpeed, ImagesList::Clock, ImagesList::Invisible}},
        {StairType::single,
         true,
         0,
         {ImagesList::Cancel, ImagesList::StairSpeed, ImagesList::Clock, ImagesList::Invisible,
          ImagesList::MotionOff, ImagesList::MotionOn}},
        {StairType::rgb,
         false,
         3,
         {ImagesList::Cancel, ImagesList::StairSpeed, ImagesList::Clock, ImagesList::Invisible,
          ImagesList::MotionOff, ImagesList::MotionOn}},
    };
    for (const auto& each : cases) {
        StairDialogWorld world;
        // An effectsCount of 0 leaves the effect row out. The row positions below rest on that.
        world.stair->onUpdateItem(Json{{"on_br", 80}, {"off_br", 10}, {"effectsCount", 0}});
        std::unique_ptr<StairDialog> dialog(world.open(each.type));
        ASSERT_NE(dialog, nullptr);
        // brightness() is null when the type has no brightness slider: here single has one, relay
        // and rgb have none.
        EXPECT_EQ(dialog->brightness() != nullptr, each.brightness);
        EXPECT_EQ(dialog->colourSliders().size(), each.colourSliders);
        EXPECT_EQ(picturesOf(*dialog), each.rows) << "no effect row without effects";
        // Without an effect row the presence brightnesses stand at index 4 (MotionOff, from
        // off_br) and 5 (MotionOn, from on_br), so 10 and 80 must not be swapped.
        if (each.type == StairType::single) {
            EXPECT_EQ(dialog->rows()[4]->text(), percentText(10));
            EXPECT_EQ(dialog->rows()[5]->text(), percentText(80));
        }
    }
}

TEST(StairDialog, TheBrightnessShowsAtMostOneHundredAndIsSentOnRelease) {
    StairDialogWorld world;
    // 150 lies above the slider's range: the slider stops at 100 while the text beside it still
    // shows the reported 150. Once the slider is moved to 40, the text follows the slider.
    world.stair->onUpdateItem(Json{{"st", 0}, {"br", 150}});
    std::unique_ptr<StairDialog> dialog(world.open(StairType::dim));
    QSlider* slider = dialog->brightness();
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(dialog->brightnessText()->text(), "150");
    // setSliderDown imitates a drag: the value may change while the slider is down, and letting go
    // emits sliderReleased, after which the telegram is expected.
    slider->setSliderDown(true);
    slider->setValue(40);
    EXPECT_EQ(dialog->brightnessText()->text(), "40");
    EXPECT_TRUE(world.packets().empty()) << "nothing while it moves";
    slider->setSliderDown(false);
    const Json sent = world.sentOne();
    EXPECT_EQ(sent["st"], 1) << "a brightness switches the light on";
    EXPECT_EQ(sent["br"], 40);
}

TEST(StairDialog, ColourSlidersFollowTheLightAndSendOneChannelWithTheOthersKept) {
    StairDialogWorld world;
    std::unique_ptr<StairDialog> dialog(world.open(StairType::rgb));
    // Reads the sliders afresh at each call, so the same lambda shows them before and after a
    // report.
    const auto values = [&] {
        std::vector<int> shown;
        for (QSlider* slider : dialog->colourSliders())
            shown.push_back(slider->value());
        return shown;
    };
    EXPECT_EQ(values(), std::vector<int>({0, 0, 0})) << "0 until the first report";
    // The dialog is already open here, so its sliders have to follow a report that comes later.
    world.stair->onUpdateItem(Json{{"r", 255}, {"g", 128}, {"b", 0}});
    EXPECT_EQ(values(), std::vector<int>({255, 128, 0}));
    QSlider* green = dialog->colourSliders()[1];
    EXPECT_EQ(green->maximum(), 255);
    // Persian is laid out right to left, which would mirror a slider and put its 0 on the right.
    // This one keeps 0 on the left.
    EXPECT_EQ(green->layoutDirection(), Qt::LeftToRight);
    green->setSliderDown(true);
    green->setValue(200);
    green->setSliderDown(false);
    // Only green was moved, from 128 to 200. The telegram still carries all three channels, with
    // red 255 and blue 0 taken from the last report.
    const Json sent = world.sentOne();
    EXPECT_EQ(sent["st"], 1);
    EXPECT_EQ(sent["r"], 255);
    EXPECT_EQ(sent["g"], 200);
    EXPECT_EQ(sent["b"], 0);
}

TEST(StairDialog, SmartControlAndTheEffectPickerSendTheirSettings) {
    StairDialogWorld world;
    // A sensorState of 2 counts as off, so the click below sends 1. An effectsCount of 3 adds the
    // effect row at index 1 and gives its picker three entries.
    world.stair->onUpdateItem(Json{{"sensorState", 2}, {"effectsCount", 3}});
    std::unique_ptr<StairDialog> dialog(world.open(StairType::dim));
    EXPECT_EQ(dialog->rows()[0]->picture(), ImagesList::Cancel) << "only 1 is on";
    QTest::mouseClick(dialog->rows()[0]->button(), Qt::LeftButton);
    EXPECT_EQ(world.sentOne()["sensorState"], 1);

    ASSERT_EQ(dialog->rows()[1]->picture(), ImagesList::Effect);
    QTest::mouseClick(dialog->rows()[1]->button(), Qt::LeftButton);
    auto* picker = test::waitShown<PickerList>();
    ASSERT_NE(picker, nullptr);
    QStringList titles;
    for (const PickerEntry* entry : picker->entries())
        titles << entry->label()->text();
    EXPECT_EQ(titles, QStringList({"افکت 1", "افکت 2", "افکت 3"}));
    // The titles count from 1 but the value sent counts from 0: the third entry, at index 2, is
    // sent as effect 2.
    QTest::mouseClick(picker->entries()[2], Qt::LeftButton);
    // This wait looks at the sent packets without taking them, which leaves the telegram for
    // sentOne() to count.
    ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.packets().empty(); }));
    EXPECT_EQ(world.sentOne()["effect"], 2);
}

TEST(StairDialog, ATimeoutBelowOneSecondIsSentAsOneSecond) {
    StairDialogWorld world;
    world.stair->onUpdateItem(Json{{"timeout", 0}});
    std::unique_ptr<StairDialog> dialog(world.open(StairType::dim));
    // Index 2 is the clock row as long as no effect row stands above it; with effects it would
    // move down to 3.
    QTest::mouseClick(dialog->rows()[2]->button(), Qt::LeftButton);
    auto* picker = test::waitShown<PersianTimePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // wheel() returns null for a unit this picker does not offer: the timeout is chosen with an
    // hour wheel and without one for milliseconds.
    EXPECT_NE(picker->wheel(PersianTimePickerDialog::Unit::Hour), nullptr);
    EXPECT_EQ(picker->wheel(PersianTimePickerDialog::Unit::Millisecond), nullptr);
    // The wheels are left untouched, so OK confirms the reported timeout of 0, and the telegram
    // carries the lower limit of 1000 milliseconds.
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.packets().empty(); }));
    EXPECT_EQ(world.sentOne()["timeout"], 1000);
}

struct StairConfigWorld : test::ItemDialogWorld {
    std::shared_ptr<Stair> stair = items.item<Stair>(ItemTypes::stair);
    // The completion of the last save: true means taken, false refused. It is empty until Save is
    // pressed, and calling an empty std::function throws, so the tests check saves first.
    std::function<void(bool)> pendingSave;
    int saves = 0;

    StairConfigDialog* open() {
        // Replaces all options with the type alone, so the sensors, the first output and the
        // number of steps start unset and each test fills them in.
        stair->options = Json{{"type", "dim"}};
        // The save function captures this world, so the world must outlive any press of Save.
        auto* dialog =
            new StairConfigDialog(stair, context,
                                  [this](const std::shared_ptr<Stair>&, const StairConfig&,
                                         std::function<void(bool)> done) {
                                      ++saves;
                                      pendingSave = std::move(done);
                                  });
        DialogRoute::open(&over.window, dialog);
        return test::waitShown<StairConfigDialog>();
    }
};

TEST(StairConfigDialog, SaveShowsOnlyWithBothSensorsAFirstOutputAndSteps) {
    StairConfigWorld world;
    auto* dialog = world.open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rows()[0]->text(), QStringLiteral("سنسور ابتدا : نامشخص"));
    EXPECT_EQ(dialog->rows()[1]->text(), QStringLiteral("سنسور انتها : نامشخص"));
    EXPECT_FALSE(dialog->saveButton()->isVisible());

    // Rows 0 and 1 are the sensors at the start and the end, row 3 is the first output and row 4
    // the number of steps. With no label given, the first entry of each sensor list is picked.
    ASSERT_NO_FATAL_FAILURE(test::pickStairEntry(dialog->rows()[0]));
    ASSERT_NO_FATAL_FAILURE(test::pickStairEntry(dialog->rows()[1]));
    ASSERT_NO_FATAL_FAILURE(test::typeStairNumber(dialog->rows()[3], "1"));
    EXPECT_FALSE(dialog->saveButton()->isVisible()) << "no steps yet";
    ASSERT_NO_FATAL_FAILURE(test::typeStairNumber(dialog->rows()[4], "abc"));
    EXPECT_EQ(dialog->config().stairCount, 1) << "a text that is no number is 1";
    ASSERT_NO_FATAL_FAILURE(test::typeStairNumber(dialog->rows()[4], "12"));
    EXPECT_EQ(dialog->rows()[4]->text(), QStringLiteral("تعداد پله : 12"));
    EXPECT_TRUE(dialog->saveButton()->isVisible());
    // The line accepts -2 and the configuration keeps it. The rule is applied to the Save button,
    // which goes away until a value above 0 is typed.
    ASSERT_NO_FATAL_FAILURE(test::typeStairNumber(dialog->rows()[3], "-2"));
    EXPECT_EQ(dialog->config().startOn, -2);
    EXPECT_FALSE(dialog->saveButton()->isVisible()) << "a first output must be above 0";
    ASSERT_NO_FATAL_FAILURE(test::typeStairNumber(dialog->rows()[3], "1"));

    // No answer arrives until the test calls pendingSave, so the state during a save can be looked
    // at for as long as needed.
    dialog->saveButton()->click();
    EXPECT_EQ(world.saves, 1);
    EXPECT_TRUE(dialog->saving());
    EXPECT_FALSE(dialog->saveButton()->isVisible()) << "the progress circle stands in for it";
    // The dialog takes the answer within this call, which is why the checks below need no wait.
    world.pendingSave(false);
    EXPECT_FALSE(dialog->saving());
    EXPECT_TRUE(dialog->saveButton()->isVisible()) << "a refused save leaves the dialog as it was";
    EXPECT_EQ(test::shownWidget<StairConfigDialog>(), dialog);
}

TEST(StairConfigDialog, ATakenSaveClosesTheDialogAndSaysSo) {
    StairConfigWorld world;
    // Has to be in place before the save, since it records the messages shown from here on.
    CapturedSnackbars snackbars(world.items.app.app.snackbar());
    auto* dialog = world.open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(test::pickStairEntry(dialog->rows()[0]));
    ASSERT_NO_FATAL_FAILURE(test::pickStairEntry(dialog->rows()[1]));
    ASSERT_NO_FATAL_FAILURE(test::typeStairNumber(dialog->rows()[3], "1"));
    ASSERT_NO_FATAL_FAILURE(test::typeStairNumber(dialog->rows()[4], "12"));
    dialog->saveButton()->click();
    // Stops the test unless Save really reached the save function; pendingSave would be empty
    // otherwise.
    ASSERT_EQ(world.saves, 1);
    EXPECT_TRUE(snackbars.shown.empty()) << "nothing before the answer";
    world.pendingSave(true);
    // Unlike a refusal, closing takes turns of the event loop, so both the dialog's going and the
    // message are waited for.
    ASSERT_TRUE(test::waitUntil([] { return test::shownWidget<StairConfigDialog>() == nullptr; }));
    ASSERT_TRUE(test::waitUntil([&] { return !snackbars.shown.empty(); }));
    EXPECT_EQ(snackbars.shown.back(),
              std::make_pair(std::string(), std::string("تغییرات با موفقیت ذخیره شد")));
}

} // namespace
} // namespace halvoro
