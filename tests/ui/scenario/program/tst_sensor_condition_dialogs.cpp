// The motion, input, lux, fire, power and gas condition dialogs: what opening and each control
// write into the record, and when done shows.
#include "../../uikit/ScreenshotGallery.h"
#include "EntryDialogWorld.h"
#include "core/model/scenario/program/conditions/FireDetectorCondition.h"
#include "core/model/scenario/program/conditions/GasSensorCondition.h"
#include "core/model/scenario/program/conditions/InputCondition.h"
#include "core/model/scenario/program/conditions/LuxCondition.h"
#include "core/model/scenario/program/conditions/PowerSensorCondition.h"
#include "core/model/scenario/program/conditions/SensorCondition.h"
#include "ui/scenario/program/NotChangeInCertainTimeWidget.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/scenario/program/conditions/FireDetectorConditionDialog.h"
#include "ui/scenario/program/conditions/GasSensorConditionDialog.h"
#include "ui/scenario/program/conditions/InputConditionDialog.h"
#include "ui/scenario/program/conditions/LuxConditionDialog.h"
#include "ui/scenario/program/conditions/PowerSensorConditionDialog.h"
#include "ui/scenario/program/conditions/SensorConditionDialog.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/controls/ToggleSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::EntryDialogWorld;

// The ids keep the record's order and any duplicates, so a comparison with this list also checks
// how many sensors were stored.
std::vector<std::int64_t> sensorIds(const SensorCondition& record) {
    std::vector<std::int64_t> ids;
    for (const auto& sensor : record.sensors)
        ids.push_back(sensor.id);
    return ids;
}

// The record is opened three times in a row, so each opening starts from what the one before it
// left. That shows which edits were written at once and which were dropped with the dialog.
TEST(SensorConditionDialog, TheCodeChangesAtOnceAndTheSensorsOnlyOnDone) {
    EntryDialogWorld world;
    const std::int64_t motion = EntryDialogWorld::idOf(ItemTypes::pirSensor);
    SensorCondition record;
    {
        test::OpenedEntry opened(world);
        auto* dialog = opened.condition<SensorConditionDialog>(record, false);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->sensedButtons()->highlighted(), 0) << "presence";
        ASSERT_EQ(dialog->cells().size(), 1u);
        EXPECT_FALSE(dialog->cells()[0].box->isChecked());
        // Button 0 stands for type 3 and button 1 for type 4. The type is written on the click, so
        // it outlasts closing by the frame.
        dialog->sensedButtons()->button(1)->click();
        EXPECT_EQ(record.type, 4);
        // Clicking the cell's button ticks its box as well, but the tick lives in the dialog only.
        // Closing by the frame discards it and the record's sensor list stays empty.
        dialog->cells()[0].button->click();
        EXPECT_TRUE(dialog->cells()[0].box->isChecked());
        ASSERT_TRUE(opened.closedByFrame(dialog));
        EXPECT_EQ(record.type, 4);
        EXPECT_TRUE(record.sensors.empty()) << "the ticks wait for done";
    }
    {
        // The stored type 4 now highlights button 1, while the box is unticked again because its
        // tick never reached the record.
        test::OpenedEntry opened(world);
        auto* dialog = opened.condition<SensorConditionDialog>(record, false);
        EXPECT_EQ(dialog->sensedButtons()->highlighted(), 1);
        EXPECT_FALSE(dialog->cells()[0].box->isChecked()) << "the ticks start from the record";
        // This time the box itself is clicked, the other way to tick a cell. Done then writes the
        // motion sensor's id as the only entry.
        dialog->cells()[0].box->click();
        dialog->sensedButtons()->button(0)->click();
        ASSERT_TRUE(opened.confirmed(dialog));
        EXPECT_EQ(record.type, 3);
        EXPECT_EQ(sensorIds(record), std::vector<std::int64_t>{motion});
    }
    // A sensor gone is dropped on done; nothing ticked confirms an empty list.
    record.sensors.push_back({.id = 4242});
    // The record now holds the motion sensor and 4242, which has no cell. Unticking the one cell
    // and confirming must leave nothing: the first id goes because it was unticked, the second
    // because done writes only sensors that have a cell.
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<SensorConditionDialog>(record, false);
    EXPECT_TRUE(dialog->cells()[0].box->isChecked());
    dialog->cells()[0].box->click();
    ASSERT_TRUE(opened.confirmed(dialog));
    EXPECT_TRUE(record.sensors.empty());
}

TEST(InputConditionDialog, OpensOnTheFirstRegionWithInputsAndHandsBackNoInputUnticked) {
    EntryDialogWorld world;
    InputCondition record;
    // The stored input lies in the kitchen, the second region with inputs, but the dialog still
    // opens on the hall. The hall's row is therefore unticked, and its state switch is disabled
    // because a state means nothing without a chosen input.
    record.id = EntryDialogWorld::kKitchenInput;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<InputConditionDialog>(record, true);
    ASSERT_TRUE(dialog);
    ChoiceRows& rows = *dialog->choice();
    ASSERT_EQ(rows.regionSelector()->count(), 2) << "the hall and the kitchen hold inputs";
    EXPECT_EQ(rows.selectedRegion()->id, EntryDialogWorld::kHall);
    ASSERT_EQ(rows.rows().size(), 1u);
    EXPECT_FALSE(rows.rows()[0].box->isChecked());
    EXPECT_FALSE(rows.rows()[0].stateSwitch->isEnabled());
    // Changing the region replaces the rows, so they are read again through rows() instead of
    // being kept from before. The kitchen's row comes up ticked because its id matches the record.
    rows.selectRegion(1);
    ASSERT_EQ(rows.rows().size(), 1u);
    EXPECT_TRUE(rows.rows()[0].box->isChecked());
    EXPECT_TRUE(rows.rows()[0].stateSwitch->isChecked());
    // The switch writes the state into the record at once, without done.
    rows.rows()[0].stateSwitch->click();
    EXPECT_FALSE(record.st);

    // A new record has no input, and confirming with nothing ticked is allowed: the id stays 0,
    // and no first input is filled in.
    InputCondition fresh;
    test::OpenedEntry second(world);
    auto* unticked = second.condition<InputConditionDialog>(fresh, false);
    ASSERT_TRUE(second.confirmed(unticked));
    EXPECT_EQ(fresh.id, 0);
}

TEST(LuxConditionDialog, ANewRecordTakesTheFirstMeterAndTheSliderWholePercents) {
    EntryDialogWorld world;
    LuxCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<LuxConditionDialog>(record, true);
    ASSERT_TRUE(dialog);
    // Opening alone already writes the first meter's id, so a record opened by the user and not
    // touched further still names a meter.
    EXPECT_EQ(record.id, EntryDialogWorld::idOf(ItemTypes::luxMeter)) << "before any action";
    EXPECT_EQ(dialog->meterButton()->text(), QStringLiteral("luxMeter item"));
    EXPECT_EQ(dialog->slider()->minimum(), 0);
    EXPECT_EQ(dialog->slider()->maximum(), 100);
    EXPECT_EQ(dialog->slider()->singleStep(), 1);
    EXPECT_EQ(dialog->comparison()->highlighted(), 0) << "more than";
    // Setting the value in code sends valueChanged just as a drag does, so both the record and the
    // label follow. The label's text ends in a space, and the comparison includes it.
    dialog->slider()->setValue(40);
    EXPECT_EQ(record.lux, 40);
    EXPECT_EQ(dialog->luxLabel()->text(), QStringLiteral("40 % "));
    // Button 0 means more than, so button 1 clears biggerThan, again without done.
    dialog->comparison()->button(1)->click();
    EXPECT_FALSE(record.biggerThan);
    ASSERT_NE(dialog->notChanged(), nullptr);
    EXPECT_TRUE(dialog->notChanged()->isEnabled());
}

TEST(FireDetectorConditionDialog, TappingADetectorIsTheOnlyConfirmation) {
    EntryDialogWorld world;
    const std::int64_t detector = EntryDialogWorld::idOf(ItemTypes::fireDetector);
    FireDetectorCondition record;
    {
        test::OpenedEntry opened(world);
        auto* dialog = opened.condition<FireDetectorConditionDialog>(record, true);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->doneButton()->isHidden());
        ASSERT_EQ(dialog->detectors().size(), 1u);
        // Unlike the lux dialog, opening this one chooses nothing: closing it by the frame leaves
        // the id at 0 even though there is just one detector.
        ASSERT_TRUE(opened.closedByFrame(dialog));
        EXPECT_EQ(record.id, 0);
    }
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<FireDetectorConditionDialog>(record, false);
    // A detector's row shows its name followed by its region, here the hall.
    test::expectShows(dialog, QString::fromUtf8("fireDetector item در ناحیه Hall"));
    dialog->detectors()[0]->click();
    ASSERT_TRUE(opened.over.closed());
    ASSERT_TRUE(test::waitUntil([&] { return opened.handed == 1; }));
    EXPECT_EQ(record.id, detector);
}

TEST(PowerSensorConditionDialog, TakesTheFirstSourceAndKeepsAGoneOnesIdUntilAPick) {
    EntryDialogWorld world;
    const std::int64_t source = EntryDialogWorld::idOf(ItemTypes::powerSensor);
    {
        PowerSensorCondition record;
        test::OpenedEntry opened(world);
        auto* dialog = opened.condition<PowerSensorConditionDialog>(record, false);
        ASSERT_TRUE(dialog);
        // For a new record the first source is written during opening, which is also why done
        // shows from the start.
        EXPECT_EQ(record.id, source);
        EXPECT_FALSE(dialog->doneButton()->isHidden());
        EXPECT_EQ(dialog->summary()->text(),
                  QString::fromUtf8("هنگامی که پاور powerSensor item وصل شد"));
        // Segment 1 is the state where power is cut. The click clears st and the summary's last
        // words change from connected to cut.
        dialog->stateSwitch()->segment(1)->click();
        EXPECT_FALSE(record.st);
        EXPECT_EQ(dialog->summary()->text(),
                  QString::fromUtf8("هنگامی که پاور powerSensor item قطع شد"));
    }
    PowerSensorCondition record;
    record.id = 4242;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<PowerSensorConditionDialog>(record, false);
    // The dialog displays the first source for an id it can't find, but leaves the record's 4242
    // in place. Confirming without a pick must not replace it silently, so what is shown and what
    // is stored differ here on purpose.
    EXPECT_EQ(dialog->selectedPowerSensor()->id, source);
    ASSERT_TRUE(opened.confirmed(dialog));
    EXPECT_EQ(record.id, 4242);
}

TEST(GasSensorConditionDialog, TakesTheFirstSensorForAGoneOneAndTheFirstLevelForAnUnknownOne) {
    EntryDialogWorld world;
    GasSensorCondition record;
    // Both stored values are out of reach: no sensor has id 4242, and 9 lies beyond the five
    // levels 0 to 4. Opening replaces them in the record itself, with the first sensor's id and
    // level 0, where the power dialog would keep the unknown id.
    record.id = 4242;
    record.st = 9;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<GasSensorConditionDialog>(record, false);
    ASSERT_TRUE(dialog);
    const std::int64_t first = world.building().getGasSensors().front()->id;
    EXPECT_EQ(record.id, first);
    EXPECT_EQ(record.st, 0);
    EXPECT_EQ(dialog->levelField()->currentText(), QString::fromUtf8("عالی"));
    EXPECT_EQ(dialog->levelField()->count(), 5);
    EXPECT_EQ(dialog->sensorField()->count(), 5);
    EXPECT_FALSE(dialog->doneButton()->isHidden());
    dialog->levelField()->setCurrentIndex(3);
    // QComboBox sends activated only when the user picks an entry, not when the index is set in
    // code. The signal is therefore emitted by hand to stand for the pick, which writes level 3
    // and puts that level's word into the summary.
    Q_EMIT dialog->levelField()->activated(3);
    EXPECT_EQ(record.st, 3);
    EXPECT_NE(dialog->summary()->text().indexOf(QString::fromUtf8("خطرناک")), -1);
}

TEST(GasSensorConditionDialog, ASensorsEntryNamesItsGasUnlessTheNameSaysIt) {
    EntryDialogWorld world;
    auto sensor = world.building().getGasSensors().front();
    // The title is taken three times from the same sensor, which is changed in between, so the
    // order of these lines matters.
    const QString gas = GasSensorConditionDialog::gasSensorTitle(*sensor);
    // The name matches the gas despite its lower case and the spaces around it, so "(CO2)" is left
    // out. The spaces themselves are kept, which gives two of them before the dash. The default
    // name also begins with co2 and still gets the gas added, so beginning with those letters is
    // not enough.
    sensor->storedName = " co2 ";
    const QString named = GasSensorConditionDialog::gasSensorTitle(*sensor);
    // No region has id 999, so the dash and the region's name are both dropped.
    sensor->regionId = 999;
    const QString regionless = GasSensorConditionDialog::gasSensorTitle(*sensor);
    EXPECT_EQ(gas, QStringLiteral("co2Sensor item (CO2) - Hall"));
    EXPECT_EQ(named, QStringLiteral(" co2  - Hall"));
    EXPECT_EQ(regionless, QStringLiteral(" co2 "));
}

TEST(GasSensorConditionDialog, ABuildingWithoutGasSensorsOffersNoDone) {
    EntryDialogWorld world;
    // This relies on the order of the kinds: co2Sensor and every kind with a higher value are
    // removed, not just one gas. If a gas kind were placed below co2Sensor, it would stay and the
    // sensor field would not be empty.
    world.building().removeItems(
        [&](const Item& item) { return item.kind() >= ItemTypes::co2Sensor; });
    GasSensorCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<GasSensorConditionDialog>(record, false);
    EXPECT_EQ(dialog->sensorField()->count(), 0);
    EXPECT_TRUE(dialog->doneButton()->isHidden());
    // With no sensor to choose, the summary still has to be composed, and it uses the text for an
    // unknown item.
    EXPECT_NE(dialog->summary()->text().indexOf(QStringLiteral("Unknown item")), -1);
}

} // namespace
} // namespace halvoro
