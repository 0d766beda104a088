// The thermostat, multimeter and level-meter condition dialogs: the rollers' values composed and
// taken apart, the comparisons offered to a trigger and to a condition, the typed values' limits,
// and the meter's probes.
#include "../../uikit/ScreenshotGallery.h"
#include "EntryDialogWorld.h"
#include "core/model/items/levelmeter/LevelMeter.h"
#include "core/model/items/thermostat/Thermostat.h"
#include "core/model/scenario/program/conditions/LevelMeterCondition.h"
#include "core/model/scenario/program/conditions/MultiMeterCondition.h"
#include "core/model/scenario/program/conditions/ThermostatCondition.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/scenario/program/NotChangeInCertainTimeWidget.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/scenario/program/conditions/LevelMeterConditionDialog.h"
#include "ui/scenario/program/conditions/MultiMeterConditionDialog.h"
#include "ui/scenario/program/conditions/ThermostatConditionDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pickers/LabelRoller.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::EntryDialogWorld;
using Rolled = ThermostatConditionDialog::RolledValue;

// Turns `roller` until it rests on `label`, one step at a time, as a user's drag does.
void restOn(LabelRoller* roller, const QString& label) {
    // Stops after count() steps, so a label that is not on the roller ends the loop instead of
    // running forever. It turns forward only and relies on the roller going round: from 20 to -5
    // on the entries -10 to 100 takes 86 steps, past 100 and back in at -10.
    for (int step = 0; step < roller->count() && test::withoutMarks(roller->current()) != label;
         ++step)
        roller->turn(1);
    // A fatal assertion leaves only this helper; the calling test goes on, so its own checks after
    // a failed turn may fail as well.
    ASSERT_EQ(test::withoutMarks(roller->current()), label);
}

TEST(ThermostatConditionDialog, TheRollersComposeAValueAndTakeItApartOnTheSameEntries) {
    struct Case {
        Rolled rolled;
        double value;
    };
    // The tenths take the sign of the whole part: -5 and 3 make -5.3, not -4.7. Taking -5.3 apart
    // has to give -5 and 3 again, with the tenths positive.
    const Case cases[] = {{{20, 7}, 20.7},   {{-5, 3}, -5.3},   {{0, 0}, 0.0},
                          {{100, 9}, 100.9}, {{-10, 9}, -10.9}, {{25, 0}, 25.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(ThermostatConditionDialog::compose(c.rolled.whole, c.rolled.tenths),
                         c.value);
        // Compared exactly, as the parts are roller entries. A value such as 20.7 has no exact
        // double, so taking it apart must not let a tiny rounding error turn 7 tenths into 6.
        EXPECT_EQ(ThermostatConditionDialog::decompose(c.value), c.rolled);
    }
    // True is the temperature's range and false the humidity's; the tests below see them as
    // rollers of 111 and 101 entries.
    EXPECT_EQ(ThermostatConditionDialog::wholeRange(true), (std::pair{-10, 100}));
    EXPECT_EQ(ThermostatConditionDialog::wholeRange(false), (std::pair{0, 100}));
}

TEST(ThermostatConditionDialog, RestingTheRollersWritesTheValueWhichOpensOnTheSameEntries) {
    EntryDialogWorld world;
    ThermostatCondition record;
    {
        // The block closes the first dialog before the same record is opened again, so what the
        // second one shows can come only from the record.
        test::OpenedEntry opened(world);
        auto* dialog = opened.condition<ThermostatConditionDialog>(record, false);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(record.id, EntryDialogWorld::idOf(ItemTypes::thermostat))
            << "the first thermostat";
        EXPECT_EQ(dialog->wholeRoller(0)->count(), 111) << "-10 to 100";
        EXPECT_EQ(dialog->tenthsRoller(0)->count(), 10);
        EXPECT_EQ(test::withoutMarks(dialog->wholeRoller(0)->current()), QStringLiteral("20"));
        EXPECT_EQ(test::withoutMarks(dialog->tenthsRoller(0)->current()), QStringLiteral(".0"));
        // Each rest is written at once, from both rollers together: 20.0 becomes 20.7, then -5.7
        // when the whole part rests on -5, then -5.3. Done is not needed for any of these.
        restOn(dialog->tenthsRoller(0), QStringLiteral(".7"));
        EXPECT_DOUBLE_EQ(record.temp1, 20.7);
        restOn(dialog->wholeRoller(0), QStringLiteral("-5"));
        restOn(dialog->tenthsRoller(0), QStringLiteral(".3"));
        EXPECT_DOUBLE_EQ(record.temp1, -5.3);
        EXPECT_NE(
            record.generateString(false, world.building(), AppLocalizations(Language::English))
                .find("-5.3"),
            std::string::npos);
        ASSERT_TRUE(opened.confirmed(dialog));
    }
    test::OpenedEntry again(world);
    auto* dialog = again.condition<ThermostatConditionDialog>(record, false);
    EXPECT_EQ(test::withoutMarks(dialog->wholeRoller(0)->current()), QStringLiteral("-5"));
    EXPECT_EQ(test::withoutMarks(dialog->tenthsRoller(0)->current()), QStringLiteral(".3"));
}

TEST(ThermostatConditionDialog, BetweenIsOfferedToConditionsAndShowsTheSecondValue) {
    EntryDialogWorld world;
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger);
        ThermostatCondition record;
        test::OpenedEntry opened(world);
        auto* dialog = opened.condition<ThermostatConditionDialog>(record, trigger);
        ASSERT_TRUE(dialog);
        // Between is the third entry and is left out for a trigger.
        EXPECT_EQ(dialog->comparison()->count(), trigger ? 2 : 3);
        // Compare 0, which no entry stands for, starts on the last entry and stays until a rest.
        EXPECT_EQ(record.compare, 0);
        // Opening must not write the comparison shown into the record: it still holds 0 while the
        // roller rests on the last entry.
        EXPECT_EQ(dialog->comparison()->index(), dialog->comparison()->count() - 1);
        EXPECT_EQ(dialog->notChanged() != nullptr, trigger);
        if (trigger) continue;
        EXPECT_EQ(dialog->wholeRoller(1), nullptr);
        // The roller already stands on between, so it is turned away and back to make it rest
        // there anew. From index 2 it goes to 0 and returns to 2, which stores 3: the stored
        // number is the index plus one.
        dialog->comparison()->turn(-2);
        dialog->comparison()->turn(2);
        EXPECT_EQ(record.compare, 3);
        ASSERT_NE(dialog->wholeRoller(1), nullptr);
        ASSERT_NE(dialog->andLabel(), nullptr);
        EXPECT_EQ(test::withoutMarks(dialog->wholeRoller(1)->current()), QStringLiteral("30"));
        restOn(dialog->wholeRoller(1), QStringLiteral("35"));
        // One step on from the last of three entries comes round to index 0, which stores 1.
        dialog->comparison()->turn(1);
        EXPECT_EQ(record.compare, 1);
        // The second roller exists only while between is chosen, so its pointer is null again and
        // must be fetched afresh after each change of comparison.
        EXPECT_EQ(dialog->wholeRoller(1), nullptr) << "leaving between hides the second value";
        EXPECT_DOUBLE_EQ(record.temp2, 35.0) << "which keeps what it held";
    }
}

TEST(ThermostatConditionDialog, AThermostatOfHumidityAloneOffersOneButtonThatSetsTheHumidity) {
    EntryDialogWorld world;
    ThermostatCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<ThermostatConditionDialog>(record, false);
    ASSERT_EQ(dialog->quantityButtons()->count(), 2);
    EXPECT_EQ(dialog->quantityButtons()->button(0)->text(), QStringLiteral("temperature"));
    EXPECT_EQ(dialog->quantityButtons()->button(1)->text(), QStringLiteral("humidity"));
    EXPECT_EQ(dialog->quantityButtons()->highlighted(), 0);

    // Picks directly, without going through a chooser on screen. The dialog then has to rebuild
    // its quantity buttons for what this thermostat measures.
    dialog->pickThermostat(world.building().findItem(EntryDialogWorld::kHumidityOnly));
    EXPECT_EQ(record.id, EntryDialogWorld::kHumidityOnly);
    EXPECT_EQ(dialog->thermostatButton()->text(), QStringLiteral("Damp"));
    ASSERT_EQ(dialog->quantityButtons()->count(), 1);
    EXPECT_EQ(dialog->quantityButtons()->button(0)->text(), QStringLiteral("humidity"));
    // Picking a thermostat leaves the quantity in the record alone; 11 is stored only when the
    // humidity button is pressed.
    EXPECT_EQ(record.type, 10);
    dialog->quantityButtons()->button(0)->click();
    EXPECT_EQ(record.type, 11);
    EXPECT_EQ(dialog->quantityLabel()->text(), QStringLiteral("humidity "));
    // The change of quantity also changes the whole roller's range, from 111 entries to 101, as
    // humidity has no negative values.
    EXPECT_EQ(dialog->wholeRoller(0)->count(), 101) << "0 to 100";
    EXPECT_EQ(test::withoutMarks(dialog->wholeRoller(0)->current()), QStringLiteral("60"));
}

TEST(ThermostatConditionDialog, ARecordOfAnotherKindsItemFallsBackToTheFirstThermostat) {
    EntryDialogWorld world;
    ThermostatCondition record;
    // The id does exist in the building but belongs to a light, so finding an item is not enough:
    // its kind has to fit too.
    record.id = EntryDialogWorld::kFirstLight;
    test::OpenedEntry opened(world);
    // The dialog itself is not needed, as opening it already replaces the id in the record.
    opened.condition<ThermostatConditionDialog>(record, false);
    EXPECT_EQ(record.id, EntryDialogWorld::idOf(ItemTypes::thermostat));
}

TEST(MultiMeterConditionDialog, AValueFieldKeepsDigitsWithOnePointAndTwoDecimals) {
    // A comma counts as a point. The text is kept from its start up to the first character that
    // does not fit, so "1.2.3" stops at the second point, "1.234" after two decimals and "-3"
    // before anything is kept. An unfinished "." or "5." stays, or a decimal could not be typed.
    const std::pair<const char*, const char*> cases[] = {
        {"12,5", "12.5"}, {"-3", ""}, {"1.234", "1.23"}, {"1.2.3", "1.2"},
        {"abc", ""},      {".", "."}, {"007", "007"},    {"5,", "5."}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(MultiMeterConditionDialog::valueText(QString::fromUtf8(typed)),
                  QString::fromUtf8(kept))
            << typed;
}

TEST(MultiMeterConditionDialog, DoneReadsBothFieldsEvenTheHiddenOne) {
    EntryDialogWorld world;
    MultiMeterCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<MultiMeterConditionDialog>(record, false);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(record.id, EntryDialogWorld::idOf(ItemTypes::multimeter)) << "the first meter";
    EXPECT_EQ(dialog->comparisons()->count(), 3);
    EXPECT_EQ(dialog->valueField(0)->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(dialog->valueField(1)->isHidden());

    QLineEdit* first = dialog->valueField(0);
    first->clear();
    // Typed key by key, so the text is cut after each one: the minus leaves an empty field, the
    // digits after it are then accepted, the comma turns into a point and the 7 is dropped as a
    // third decimal.
    QTest::keyClicks(first, QStringLiteral("-12,567"));
    EXPECT_EQ(first->text(), QStringLiteral("12.56")) << "no sign, no third decimal";
    // Filled while the field is hidden. It is hidden again at confirmation, yet its 40.5 has to
    // reach value2.
    dialog->valueField(1)->setText(QStringLiteral("40.5"));
    dialog->comparisons()->button(2)->click();
    EXPECT_EQ(record.compare, 2);
    EXPECT_FALSE(dialog->valueField(1)->isHidden());
    EXPECT_FALSE(dialog->andLabel()->isHidden());
    dialog->comparisons()->button(1)->click();
    EXPECT_TRUE(dialog->valueField(1)->isHidden());
    // Only the comparison is stored as it is picked. The two values are read from the fields at
    // done, unlike the thermostat's rollers, which write on each rest.
    EXPECT_DOUBLE_EQ(record.value1, 0) << "the values wait for done";
    ASSERT_TRUE(opened.confirmed(dialog));
    EXPECT_EQ(record.compare, 1);
    EXPECT_DOUBLE_EQ(record.value1, 12.56);
    EXPECT_DOUBLE_EQ(record.value2, 40.5);
}

TEST(MultiMeterConditionDialog, ATriggerIsOfferedTwoComparisonsAndTheControl) {
    EntryDialogWorld world;
    MultiMeterCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<MultiMeterConditionDialog>(record, true);
    EXPECT_EQ(dialog->comparisons()->count(), 2);
    ASSERT_NE(dialog->notChanged(), nullptr);
    EXPECT_TRUE(dialog->notChanged()->isEnabled());
}

TEST(LevelMeterConditionDialog, AMeterWithoutProbesShowsTheWarningAndDoneDoesNothing) {
    EntryDialogWorld world;
    LevelMeterCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<LevelMeterConditionDialog>(record, false);
    ASSERT_TRUE(dialog);
    const std::int64_t meter = EntryDialogWorld::idOf(ItemTypes::levelMeter);
    EXPECT_EQ(record.id, meter);
    ASSERT_TRUE(dialog->selectedProbe());
    // Opening fills in both the probe and its percentage, so a new record is complete without a
    // pick.
    EXPECT_EQ(record.sensorId, 1) << "the first probe, on the meter's first input";
    EXPECT_DOUBLE_EQ(record.percentage, 25);
    EXPECT_EQ(dialog->probeCard()->name()->text(), QStringLiteral("25%"));
    EXPECT_EQ(dialog->sentence()->text(), QString::fromUtf8("وقتی سطح به 25% رسید"));

    dialog->pickMeter(world.building().findItem(EntryDialogWorld::kProbelessMeter));
    EXPECT_EQ(record.id, EntryDialogWorld::kProbelessMeter);
    // Changing the meter clears probe and percentage together; keeping 1 and 25 would point at a
    // probe this meter does not have.
    EXPECT_EQ(record.sensorId, 0);
    EXPECT_DOUBLE_EQ(record.percentage, 0);
    EXPECT_TRUE(dialog->probeCard()->isHidden());
    EXPECT_FALSE(dialog->noProbeCard()->isHidden());
    EXPECT_TRUE(dialog->sentence()->isHidden());
    // Done is still shown here but refuses: the dialog stays open and nothing is handed back, even
    // after the pending events have run.
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    test::runPending();
    EXPECT_TRUE(opened.over.routeShowing());
    EXPECT_EQ(opened.handed, 0);
}

TEST(LevelMeterConditionDialog, ARemovedProbeOpensOnTheFirstProbe) {
    EntryDialogWorld world;
    // The pointer shares the building's own item, so the probes set below are the ones the dialog
    // will find. The result is used unchecked, which relies on that id being a level meter.
    auto meter = std::dynamic_pointer_cast<LevelMeter>(
        world.building().findItem(EntryDialogWorld::idOf(ItemTypes::levelMeter)));
    meter->sensors = {{7, 40}, {8, 80}};
    LevelMeterCondition record;
    record.id = meter->id;
    record.sensorId = 8;
    // Differs from the 80 the meter gives for probe 8, so the check can tell a stored percentage
    // from one read anew.
    record.percentage = 75;
    {
        test::OpenedEntry opened(world);
        opened.condition<LevelMeterConditionDialog>(record, false);
        EXPECT_EQ(record.sensorId, 8) << "a probe the meter has is kept as stored";
        EXPECT_DOUBLE_EQ(record.percentage, 75);
    }
    // The meter has probes 7 and 8 only. For a missing probe the dialog takes the first one and
    // its percentage as a pair, replacing 9 and 75 with 7 and 40.
    record.sensorId = 9;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<LevelMeterConditionDialog>(record, false);
    EXPECT_EQ(record.sensorId, 7);
    EXPECT_DOUBLE_EQ(record.percentage, 40);
    // A pick, unlike opening on a known probe, takes the percentage from the meter: probe 8 now
    // brings 80, not the 75 stored before.
    dialog->pickProbe(meter->sensors[1]);
    EXPECT_EQ(record.sensorId, 8);
    EXPECT_DOUBLE_EQ(record.percentage, 80);
    ASSERT_TRUE(opened.confirmed(dialog));
}

} // namespace
} // namespace halvoro
