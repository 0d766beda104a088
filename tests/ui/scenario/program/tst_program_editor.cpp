// The program screens driven through their widgets: which kinds the pickers offer for a building,
// the trigger flag of each section, the action delay's limit, the repeat rule's conversions and
// date list, the time condition's range rule and its end picker, the not-changed-within control,
// done in the repeat and time dialogs, and an edited program never closed silently.
#include "../../toolkit/DialogWindow.h"
#include "ProgramWorld.h"
#include "core/model/building/SharedItem.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/actions/ThenItems.h"
#include "core/model/scenario/program/conditions/ItemCondition.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "ui/scenario/program/NotChangeInCertainTimeWidget.h"
#include "ui/scenario/program/ProgramSelectors.h"
#include "ui/scenario/program/RepeatDialog.h"
#include "ui/scenario/program/SmartScenarioViewDialog.h"
#include "ui/scenario/program/conditions/TimeConditionDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/pickers/LabelRoller.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianDatePickerDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/uikit/DialogOver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

namespace halvoro {
namespace {

// Waits until the window's front dialog is of the wanted type and returns it. The tests call this
// after each click that opens or closes a dialog, because the change may come only after pending
// events have run; a result that is used further is asserted first, as it can be null. The type
// has to be named by the caller, since nothing in the arguments tells it.
template <typename T> T* topmost(QWidget* window) {
    return test::waitForDialogWidget<T>(window);
}

// Reduces the tiles to their record names in the order offered, so a comparison checks the order
// as well as the set.
std::vector<std::string_view> recordsOf(const std::vector<ProgramTile>& tiles) {
    std::vector<std::string_view> records;
    for (const ProgramTile& tile : tiles)
        records.push_back(tile.record);
    return records;
}

// Keeps only the building's items of `kinds`.
void keepOnly(Building& building, std::vector<ItemTypes> kinds) {
    // The predicate names what goes: an item whose kind is not in the list. An empty list
    // therefore removes every item.
    building.removeItems([&kinds](const Item& item) {
        return std::find(kinds.begin(), kinds.end(), item.kind()) == kinds.end();
    });
}

TEST(ProgramSelectors, TilesFollowTheBuildingsItemsAndTheTriggerFlag) {
    // `kinds` is what the building keeps. An empty `actions` means that the case does not compare
    // the action tiles, not that none are expected.
    struct Case {
        std::vector<ItemTypes> kinds;
        bool trigger;
        std::vector<std::string_view> conditions;
        std::vector<std::string_view> actions;
    };
    // The order within the expected lists matters. RemoteCondition is expected for the infrared
    // remote with the trigger flag set; the radio remote's case runs with it unset and expects
    // only TimeCondition.
    const Case cases[] = {
        {{}, true, {"TimeCondition"}, {"ThenItems", "ThenVirtualSim"}},
        {{ItemTypes::universalIrRemote},
         true,
         {"TimeCondition", "RemoteCondition"},
         {"ThenItems", "ThenRemote", "ThenVirtualSim"}},
        {{ItemTypes::universalRfRemote}, false, {"TimeCondition"}, {}},
        {{ItemTypes::co2Sensor}, false, {"TimeCondition", "GasSensorCondition"}, {}},
        {{ItemTypes::swLight, ItemTypes::key, ItemTypes::pirSensor, ItemTypes::gsmModule},
         false,
         {"TimeCondition", "SensorCondition", "KeyCondition", "ItemCondition"},
         {"ThenSms", "ThenCall", "ThenItems", "ThenVirtualSim"}},
    };
    for (const Case& each : cases) {
        test::ProgramWorld world;
        keepOnly(world.building(), each.kinds);
        // The scenarios go as well, so that the tiles follow from the kept items alone.
        world.building().scenarios.clear();
        // back() needs a list that is not empty. Every case has at least TimeCondition, which is
        // offered even for a building without items.
        SCOPED_TRACE(each.conditions.back());
        EXPECT_EQ(recordsOf(conditionTiles(world.building(), each.trigger)), each.conditions);
        if (!each.actions.empty()) {
            EXPECT_EQ(recordsOf(thenTiles(world.building())), each.actions);
        }
    }
}

TEST(ProgramSelectors, SharedSwitchesBringTheItemConditionAndEachTapHandsAFreshRecord) {
    test::ProgramWorld world;
    // With all own items gone, an ItemCondition tile can come only from the shared switch added
    // next.
    keepOnly(world.building(), {});
    auto shared = std::make_shared<SharedItem>();
    shared->itemTypeId = std::int64_t(ItemTypes::swLight);
    world.building().sharedItems = {shared};
    EXPECT_EQ(recordsOf(conditionTiles(world.building(), true)),
              (std::vector<std::string_view>{"TimeCondition", "ItemCondition"}));

    // Through the widget, as trigger and as condition: the title says which, and only the kinds
    // with a dialog are offered.
    std::vector<SmartScenarioCondition*> handed;
    // The records are kept alive until the end. If the first were freed, the second could be given
    // the same address and the comparison of the two pointers would prove nothing.
    std::vector<std::unique_ptr<SmartScenarioCondition>> kept;
    // The picker is opened twice over a fresh window each time, and the records of both rounds
    // gather in the same two lists.
    for (const bool trigger : {true, false}) {
        test::DialogOverWindow over{QSize(1280, 800)};
        auto* picker = new ConditionSelectorDialog(
            world.building(), trigger,
            [&](std::unique_ptr<SmartScenarioCondition> made) {
                // The raw pointer has to be taken before the move below, which empties `made`.
                handed.push_back(made.get());
                kept.push_back(std::move(made));
            },
            world.context);
        over.open(picker);
        EXPECT_TRUE(
            picker->header()->title()->text().contains(trigger ? "If one of" : "and one of"))
            << picker->header()->title()->text().toStdString();
        ASSERT_NE(picker->tileOf("TimeCondition"), nullptr);
        QTest::mouseClick(picker->tileOf("TimeCondition"), Qt::LeftButton);
        ASSERT_TRUE(over.closed());
        // The record may arrive after the dialog has closed, so its count is waited for: one after
        // the trigger round, two after the condition round.
        ASSERT_TRUE(test::waitUntil([&] { return handed.size() == (trigger ? 1u : 2u); }));
    }
    // Had the picker handed out one stored record, both rounds would give the same pointer.
    EXPECT_NE(handed[0], handed[1]);
    EXPECT_EQ(handed[0]->type, 1);
}

// A program with one item trigger, one item condition and one item action.
std::shared_ptr<SmartScenario> itemProgram() {
    // Each call builds new entries, so the cases of a table cannot pass changes on to each other.
    auto program = std::make_shared<SmartScenario>();
    program->name = "Lights";
    program->triggers.push_back(std::make_unique<ItemCondition>());
    // The repeat, time and editor tests cast conditions[0] to TimeCondition without a check, so
    // this entry has to stay a TimeCondition and stay first.
    program->conditions.push_back(std::make_unique<TimeCondition>());
    program->thenList.push_back(std::make_unique<ThenItems>());
    return program;
}

TEST(ProgramEditor, EachSectionOpensItsEntriesWithItsTriggerFlag) {
    test::ProgramWorld world;
    auto program = itemProgram();
    // The triggers are now an ItemCondition at index 0 and this TimeCondition at index 1, so the
    // same dialog type can be opened from both sections.
    program->triggers.push_back(std::make_unique<TimeCondition>());
    test::DialogOverWindow over{QSize(1280, 800)};
    auto* editor = new SmartScenarioViewDialog(program, world.buildingPtr(), world.context);
    over.open(editor);
    EXPECT_EQ(editor->addTriggerButton(), nullptr) << "view mode adds nothing";
    // A row in view mode has no open button. The rows are therefore read again after edit mode is
    // switched on.
    EXPECT_EQ(editor->triggerRows()[1].open, nullptr);
    QTest::mouseClick(editor->editButton(), Qt::LeftButton);
    ASSERT_TRUE(editor->editMode());
    EXPECT_NE(editor->triggerRows()[0].open, nullptr);
    ASSERT_NE(editor->triggerRows()[0].remove, nullptr);

    // Both buttons are looked up before the loop starts, so the condition's button must still
    // exist after the trigger's dialog has been confirmed.
    for (const auto& [row, trigger] : {std::pair{editor->triggerRows()[1].open, true},
                                       std::pair{editor->conditionRows()[0].open, false}}) {
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton);
        auto* dialog = topmost<TimeConditionDialog>(&over.window);
        ASSERT_NE(dialog, nullptr);
        // The section, not the record, decides the flag: both records are TimeConditions.
        EXPECT_EQ(dialog->trigger(), trigger);
        // Among the conditions a time is a range, whose switch cannot be turned.
        EXPECT_EQ(dialog->rangeSwitch()->isEnabled(), trigger);
        // Only the condition case is tested here. For a trigger the expression is true whatever
        // the state of the button.
        EXPECT_TRUE(dialog->toButton()->isEnabled() || trigger);
        dialog->confirm();
        // The editor has to be back on top before the next row can be clicked.
        ASSERT_TRUE(
            test::waitUntil([&] { return topmost<SmartScenarioViewDialog>(&over.window); }));
    }
    // itemProgram() never sets `between`. Opening the record as a condition and confirming it is
    // what makes it a range.
    EXPECT_TRUE(static_cast<TimeCondition&>(*program->conditions[0]).between);
}

TEST(ProgramEditor, TheDelayPickerSetsMillisecondsUpToTwoHours) {
    struct Case {
        int hours, minutes, seconds;
        std::int64_t delay;
    };
    // The wheels are in hours, minutes and seconds, the delay in milliseconds: 1 h 30 min is 5400
    // s, stored as 5,400,000. The last case turns to 2:59:59, which is 10,799,000, and is cut to
    // the two hour limit of 7,200,000.
    const Case cases[] = {{1, 30, 0, 5'400'000}, {0, 0, 5, 5'000}, {2, 59, 59, 7'200'000}};
    for (const Case& each : cases) {
        test::ProgramWorld world;
        auto program = itemProgram();
        test::DialogOverWindow over{QSize(1280, 800)};
        auto* editor = new SmartScenarioViewDialog(program, world.buildingPtr(), world.context);
        over.open(editor);
        QTest::mouseClick(editor->editButton(), Qt::LeftButton);
        // The button that clears a delay exists only while there is one, so its absence also shows
        // that the case starts from zero.
        EXPECT_EQ(editor->thenRows()[0].timerOff, nullptr) << "no delay to clear";
        QTest::mouseClick(editor->thenRows()[0].timer, Qt::LeftButton);
        auto* picker = topmost<PersianTimePickerDialog>(&over.window);
        ASSERT_NE(picker, nullptr);
        using PickerUnit = PersianTimePickerDialog::Unit;
        // The hour wheel ends at 2, but the other two wheels still turn freely, so a time past two
        // hours can be dialled and has to be limited on ok.
        EXPECT_EQ(picker->wheel(PickerUnit::Hour)->values().back(), 2);
        EXPECT_EQ(picker->wheel(PickerUnit::Millisecond), nullptr);
        // turn() moves by steps from where the wheel stands. As the delay starts at zero, the
        // steps equal the values wanted.
        picker->wheel(PickerUnit::Hour)->turn(each.hours);
        picker->wheel(PickerUnit::Minute)->turn(each.minutes);
        picker->wheel(PickerUnit::Second)->turn(each.seconds);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return program->thenList[0]->delay == each.delay; }))
            << program->thenList[0]->delay;
        // The clear button appears once the row shows the new delay, so the row is read anew on
        // each poll.
        ASSERT_TRUE(test::waitUntil([&] { return editor->thenRows()[0].timerOff != nullptr; }));
        QTest::mouseClick(editor->thenRows()[0].timerOff, Qt::LeftButton);
        // The delay is back to zero as soon as the click returns; nothing is waited for here.
        EXPECT_EQ(program->thenList[0]->delay, 0);
    }
}

TEST(RepeatDialog, DurationsConvertToSecondsAndHoursWithoutAWheelAreKept) {
    // `interval` picks the field under test: repeat.interval when true, repeat.timeout when false.
    // `hours`, `minutes` and `seconds` are wheel steps from the stored duration, not the final
    // time, and `stored` and `expected` are in seconds.
    struct Case {
        bool interval;
        std::int64_t stored;
        int hours, minutes, seconds;
        std::int64_t expected;
    };
    // The first two start from zero: 1 min 30 s is 90, and 1 h 0 min 5 s is 3605.
    const Case cases[] = {
        {false, 0, 0, 1, 30, 90},
        {true, 0, 1, 0, 5, 3605},
        // 1 h 1 min 40 s with no hours wheel: two more minutes keep the hour.
        {false, 3700, 0, 2, 0, 3820},
    };
    for (const Case& each : cases) {
        test::ProgramWorld world;
        auto program = itemProgram();
        (each.interval ? program->repeat.interval : program->repeat.timeout) = each.stored;
        // The periodic mode runs within a range time condition.
        static_cast<TimeCondition&>(*program->conditions[0]).between = each.interval;
        test::DialogOverWindow over{QSize(1280, 800)};
        // No callback is given, because the test reads the result from the program itself, which
        // the dialog edits directly.
        auto* dialog = new RepeatDialog(program, {}, world.context);
        over.open(dialog);
        RepeatInDayTab* tab = dialog->inDayTab();
        // The periodic mode can be chosen only while the program's time condition is a range, and
        // its explanation is hidden in just that case.
        EXPECT_EQ(tab->modeButton(3)->isEnabled(), each.interval);
        EXPECT_EQ(tab->periodicInfo()->isHidden(), each.interval);
        QPushButton* duration = each.interval ? tab->intervalButton() : tab->timeoutButton();
        // The button is waited for because the click below is meant for a dialog that is already
        // on screen.
        ASSERT_TRUE(test::waitUntil([&] { return duration->isVisible(); }));
        ASSERT_TRUE(duration->isEnabled()) << each.interval;
        duration->click();
        auto* picker = topmost<PersianTimePickerDialog>(&over.window);
        ASSERT_NE(picker, nullptr);
        using PickerUnit = PersianTimePickerDialog::Unit;
        // Only the interval has an hours wheel. The timeout goes without, so any hours it already
        // holds must be carried over from the stored value.
        EXPECT_EQ(picker->wheel(PickerUnit::Hour) != nullptr, each.interval);
        if (each.interval) {
            // The hours go no further than 2, as in the action delay's picker.
            EXPECT_EQ(picker->wheel(PickerUnit::Hour)->values().back(), 2);
            picker->wheel(PickerUnit::Hour)->turn(each.hours);
        }
        picker->wheel(PickerUnit::Minute)->turn(each.minutes);
        picker->wheel(PickerUnit::Second)->turn(each.seconds);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        // A reference, not a copy: each poll below reads the program's field again and so sees the
        // value arrive.
        const std::int64_t& stored =
            each.interval ? program->repeat.interval : program->repeat.timeout;
        ASSERT_TRUE(test::waitUntil([&] { return stored == each.expected; })) << stored;
        EXPECT_EQ(program->repeat.mode, 0) << "picking a duration chooses no mode";
    }
}

TEST(RepeatDialog, TheDateListTakesEachDayOfTheYearOnceAndRemovesIt) {
    test::ProgramWorld world;
    // The test clock stands in 1402 on the Persian calendar (2023-03-21 to 2024-03-19).
    auto program = itemProgram();
    // The type is set before the dialog is made, so that the custom tab opens with the date
    // section.
    program->repeat.repeatType = ScenarioRepeatType::DateList;
    test::DialogOverWindow over{QSize(1280, 800)};
    auto* dialog = new RepeatDialog(program, {}, world.context);
    over.open(dialog);
    // The tab bar handles clicks by position, so the click is aimed at the middle of the second
    // tab.
    QTest::mouseClick(dialog->tabs(), Qt::LeftButton, {}, dialog->tabs()->tabRect(1).center());
    RepeatCustomTab* tab = dialog->customTab();
    ASSERT_TRUE(test::waitUntil([&] { return tab->isVisible(); }));
    // The start time is filled in from the test clock when the tab is first shown, although nobody
    // has picked one.
    EXPECT_EQ(program->repeat.startTime, world.app().clock.nowMs()) << "set as first shown";
    // Of the sections, the one for the date list is shown and the one at index 1 stays away.
    EXPECT_TRUE(tab->section(3)->isVisible());
    EXPECT_FALSE(tab->section(1)->isVisible());
    struct Case {
        QDate date;
        std::vector<std::int64_t> list;
    };
    // A date is stored as its day number in the Gregorian year: 25 March 2023 is 31 + 28 + 25 =
    // 84, and 19 March 2024, in a leap year, is 31 + 29 + 19 = 79. The Persian year runs from day
    // 80 of 2023 to day 79 of 2024, so no number stands for two of its days. Adding the same day
    // twice leaves one entry, and the list keeps the order of adding.
    const Case cases[] = {{QDate(2023, 3, 25), {84}},
                          {QDate(2023, 3, 25), {84}},
                          // After 31 December: the small number of the new year.
                          {QDate(2024, 1, 1), {84, 1}},
                          {QDate(2024, 3, 19), {84, 1, 79}}};
    for (const Case& each : cases) {
        QTest::mouseClick(tab->addDateButton(), Qt::LeftButton);
        auto* picker = topmost<PersianDatePickerDialog>(&over.window);
        ASSERT_NE(picker, nullptr);
        picker->setDate(each.date);
        // Reading the date back shows that the picker took it as it is, at the last day of the
        // year too.
        EXPECT_EQ(picker->date(), each.date);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return program->repeat.dateList == each.list; }));
        // The delete buttons follow the list, one for each date, and are counted so that the last
        // step can index them.
        ASSERT_TRUE(test::waitUntil(
            [&] { return tab->dateDeleteButtons().size() == qsizetype(each.list.size()); }));
    }
    // The button at index 1 belongs to the second entry, the 1 of 1 January. The dates around it
    // keep their order.
    QTest::mouseClick(tab->dateDeleteButtons()[1], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        return program->repeat.dateList == std::vector<std::int64_t>{84, 79};
    }));
}

TEST(ProgramEditor, ClosingAnEditedProgramAsksFirst) {
    test::ProgramWorld world;
    auto program = itemProgram();
    test::DialogOverWindow over{QSize(1280, 800)};
    auto* editor = new SmartScenarioViewDialog(program, world.buildingPtr(), world.context);
    over.open(editor);
    QTest::mouseClick(editor->editButton(), Qt::LeftButton);

    // Unchanged: it closes at once.
    EXPECT_FALSE(editor->edited());
    // Changed: the close button and Escape ask; "Cancel" keeps the editor and its changes.
    QTest::mouseClick(editor->thenRows()[0].remove, Qt::LeftButton);
    auto* question = topmost<ConfirmationDialog>(&over.window);
    ASSERT_NE(question, nullptr);
    // Throughout this test the last button of a question agrees and the first one cancels.
    QTest::mouseClick(question->findChildren<QPushButton*>().back(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return program->thenList.empty(); }));
    // From here on the program differs from what was opened, which is what makes closing ask.
    ASSERT_TRUE(editor->edited());
    for (const bool escape : {false, true}) {
        // The key press goes to the dialog's route, not to the editor, since Escape is tested as a
        // way to close the dialog.
        if (escape)
            QTest::keyClick(over.route, Qt::Key_Escape);
        else
            QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
        auto* ask = topmost<ConfirmationDialog>(&over.window);
        ASSERT_NE(ask, nullptr);
        // The editor stays open beneath the question while it waits for an answer.
        EXPECT_TRUE(over.routeShowing());
        QTest::mouseClick(ask->findChildren<QPushButton*>().front(), Qt::LeftButton);
        // The cancelled question has to be gone, with the editor's own route on top, before the
        // next way of closing is tried.
        ASSERT_TRUE(
            test::waitUntil([&] { return DialogRoute::topmostOver(&over.window) == over.route; }));
        EXPECT_TRUE(over.routeShowing());
    }
    QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
    auto* ask = topmost<ConfirmationDialog>(&over.window);
    ASSERT_NE(ask, nullptr);
    // Agreeing this time lets the editor close although it still holds changes.
    QTest::mouseClick(ask->findChildren<QPushButton*>().back(), Qt::LeftButton);
    EXPECT_TRUE(over.closed());
}

TEST(TimeConditionPicker, EachEndOpensOnItsStoredTimeAndDoneWritesTheOffset) {
    using Picker = TimeConditionPickerDialog;
    // `section` picks the end: 1 uses type1 and min1, 2 uses type2 and min2. For a clock time
    // (`kind` 1) `minutes` counts from midnight; for a special time (`kind` 2) it is a signed
    // offset, negative for before.
    struct Case {
        const char* name;
        bool located;
        int section;
        std::int64_t kind, minutes;
        // What the picker shows as it opens: the offset's word and wheel for a special time (the
        // wheel -1 where none shows), the hour and minute for a clock time.
        int offsetMode, offsetWheel, hour, minute;
        // What the user does between opening and done. Many cases do nothing, to show that done
        // alone keeps the stored time.
        std::function<void(Picker&)> act;
        std::int64_t doneKind, doneMinutes;
        // Set where pressing the special button brings up the warning about the location instead
        // of switching.
        bool warned = false;
    };
    // The case lambdas below capture this by reference, so it must be declared before the table
    // and live as long as it.
    const auto press = [](QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); };
    // The offset's word is 0 for at the time, 1 for after and 2 for before, and the wheel shows
    // the size without the sign: -120 opens as word 2 with 120. The clock time 845 is 14 * 60 + 5,
    // shown as 14:05, and its word is 1 since 845 is positive. Going from special to clock drops
    // the offset and starts at 0.
    const Case cases[] = {
        {"120 before, kept", true, 1, 2, -120, 2, 120, -1, -1, [](Picker&) {}, 2, -120},
        {"30 after, on the second end", true, 2, 2, 30, 1, 30, -1, -1, [](Picker&) {}, 2, 30},
        {"at the special time", true, 1, 2, 0, 0, -1, -1, -1, [](Picker&) {}, 2, 0},
        // The offset was taken from the clock as the picker opened: 845 minutes, past 120.
        {"clock to special", true, 1, 1, 845, 1, -1, 14, 5,
         [&](Picker& picker) { press(picker.specialButton()); }, 2, 120},
        {"special to clock", true, 1, 2, -30, 2, 30, -1, -1,
         [&](Picker& picker) { press(picker.clockButton()); }, 1, 0},
        {"during hides the wheel", true, 1, 2, 45, 1, 45, -1, -1,
         [](Picker& picker) {
             // One step back from "after" (1) reaches word 0, where no number applies: the wheel
             // goes away and the 45 is stored as 0.
             picker.offsetRoller()->turn(-1);
             ASSERT_TRUE(test::waitUntil([&] { return picker.offsetWheel() == nullptr; }));
         },
         2, 0},
        {"wheels", true, 1, 1, 0, 0, -1, 0, 0,
         [](Picker& picker) {
             // Both wheels start at 0, so the steps are the time itself: 19:45, stored as 1185
             // minutes.
             picker.hourWheel()->turn(19);
             picker.minuteWheel()->turn(45);
         },
         1, 19 * 60 + 45},
        {"special without a location", false, 1, 1, 845, 1, -1, 14, 5,
         [&](Picker& picker) { press(picker.specialButton()); }, 1, 845, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        test::ProgramWorld world;
        // The special times need the building's location, so the case without one has it removed.
        world.building().location =
            each.located ? std::optional(GeoPoint{35.7, 51.4}) : std::nullopt;
        TimeCondition condition;
        // The record is made a range so that its second end is in use too.
        condition.between = true;
        (each.section == 1 ? condition.type1 : condition.type2) = each.kind;
        (each.section == 1 ? condition.min1 : condition.min2) = each.minutes;
        // This copy is the reference for the end that the picker was not opened on.
        const TimeCondition before = condition;
        test::DialogOverWindow over{QSize(1280, 800)};
        int changed = 0;
        auto* picker = new Picker(
            condition, world.buildingPtr(), each.section, [&changed] { ++changed; }, world.context);
        over.open(picker);
        EXPECT_FALSE(picker->doneButton()->isHidden());
        // The kind of time stored decides which of the two buttons is pressed as the picker opens.
        EXPECT_EQ(picker->clockButton()->isChecked(), each.kind == TimeCondition::kClockTime);
        EXPECT_EQ(picker->offsetMode(), each.offsetMode);
        if (each.kind == TimeCondition::kSpecialTime) {
            ASSERT_NE(picker->offsetRoller(), nullptr);
            EXPECT_EQ(picker->offsetRoller()->index(), each.offsetMode);
            // A missing wheel is read as -1, the value the table uses for it.
            EXPECT_EQ(picker->offsetWheel() ? picker->offsetWheel()->value() : -1,
                      each.offsetWheel);
        } else {
            ASSERT_TRUE(picker->hourWheel() && picker->minuteWheel());
            EXPECT_EQ(picker->hourWheel()->value(), each.hour);
            EXPECT_EQ(picker->minuteWheel()->value(), each.minute);
        }
        // An ASSERT that fails inside `act` only leaves that lambda. This wrapper ends the test as
        // well, so done is not pressed after a failed step.
        ASSERT_NO_FATAL_FAILURE(each.act(*picker));
        if (each.warned) {
            auto* warning = topmost<DetailsDialog>(&over.window);
            ASSERT_NE(warning, nullptr);
            const QList<QLabel*> lines = warning->findChildren<QLabel*>();
            // The text may sit in any of the warning's labels, so one that contains it is enough.
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QLabel* line) {
                return line->text().contains("In order to use specific times, you must first "
                                             "register the location of the device from the "
                                             "settings menu");
            }));
            // Its one button, which closes it.
            const QList<QPushButton*> buttons = warning->findChildren<QPushButton*>();
            ASSERT_EQ(buttons.size(), 1);
            buttons[0]->click();
            // The warning has to be gone and the picker back on top before done can be pressed.
            ASSERT_TRUE(test::waitUntil([&] { return topmost<Picker>(&over.window); }));
            // The refused switch leaves the picker on clock time, so done writes the 845 it opened
            // with.
            EXPECT_TRUE(picker->clockButton()->isChecked());
        }
        press(picker->doneButton());
        ASSERT_TRUE(over.closed());
        // The callback comes once for one press of done, also in the cases where nothing was
        // changed.
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(each.section == 1 ? condition.type1 : condition.type2, each.doneKind);
        EXPECT_EQ(each.section == 1 ? condition.min1 : condition.min2, each.doneMinutes);
        // The other end is as it was.
        EXPECT_EQ(each.section == 1 ? condition.min2 : condition.min1,
                  each.section == 1 ? before.min2 : before.min1);
    }
}

TEST(NotChangedWithin, APressClearsASetTimeOrPicksOneWhileEnabled) {
    // `stored` and `after` are in milliseconds, and 0 means that no time is set. `onBox` tells
    // whether the click lands on the check box or on the row around it; both must act alike.
    struct Case {
        const char* name;
        std::int64_t stored;
        bool enabled;
        bool onBox;
        // The picker's minutes, seconds and milliseconds; none where no picker opens.
        std::optional<std::array<int, 3>> picked;
        std::int64_t after;
    };
    // 1 min 2 s 40 ms is 60,000 + 2,000 + 40 = 62,040, and the longest time, 59 min 59 s 980 ms,
    // is 3,599,980. A set time is cleared by the press without a picker. Picking all zeros leaves
    // the time unset, and a disabled control keeps what it has.
    const Case cases[] = {
        {"set, row", 1500, true, false, std::nullopt, 0},
        {"set, box", 1500, true, true, std::nullopt, 0},
        {"unset, box", 0, true, true, std::array{1, 2, 40}, 62'040},
        {"unset, row, longest", 0, true, false, std::array{59, 59, 980}, 3'599'980},
        {"unset, all zero", 0, true, false, std::array{0, 0, 0}, 0},
        {"disabled, set", 1500, false, false, std::nullopt, 1500},
        {"disabled, unset", 0, false, true, std::nullopt, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        test::ProgramWorld world;
        ItemCondition condition;
        condition.ksTime = each.stored;
        test::DialogOverWindow over{QSize(1280, 800)};
        // The control is put in a layout on a page of its own, since the window opens a whole page
        // as its content.
        auto* page = new QWidget;
        auto* control = new NotChangeInCertainTimeWidget(condition, each.enabled, world.context);
        (new QVBoxLayout(page))->addWidget(control);
        over.open(page);
        ASSERT_TRUE(test::waitUntil([&] { return control->isVisible(); }));
        // The box has no state of its own to keep: it is checked exactly when the stored time is
        // at least 1 ms.
        EXPECT_EQ(control->box()->isChecked(), each.stored >= 1);
        EXPECT_EQ(control->isEnabled(), each.enabled);
        EXPECT_EQ(control->box()->isEnabled(), each.enabled);
        // The cast gives both branches of the choice one pointer type, which the conditional
        // operator needs.
        QTest::mouseClick(each.onBox ? static_cast<QWidget*>(control->box()) : control,
                          Qt::LeftButton);
        // A picker opens at once, or not at all.
        EXPECT_EQ(DialogRoute::topmostOver(&over.window) != over.route, each.picked.has_value());
        if (each.picked) {
            auto* picker = topmost<PersianTimePickerDialog>(&over.window);
            ASSERT_NE(picker, nullptr);
            using PickerUnit = PersianTimePickerDialog::Unit;
            // The picker has no hours, so the longest time stays below one hour.
            EXPECT_EQ(picker->wheel(PickerUnit::Hour), nullptr);
            EXPECT_EQ(picker->wheel(PickerUnit::Minute)->values().back(), 59);
            EXPECT_EQ(picker->wheel(PickerUnit::Second)->values().back(), 59);
            // The milliseconds go in steps of 20, from 0 to 980.
            const std::vector<int> milliseconds = picker->wheel(PickerUnit::Millisecond)->values();
            EXPECT_EQ(milliseconds[1], 20);
            EXPECT_EQ(milliseconds.back(), 980);
            for (NumberWheel* wheel :
                 {picker->wheel(PickerUnit::Minute), picker->wheel(PickerUnit::Second),
                  picker->wheel(PickerUnit::Millisecond)})
                EXPECT_EQ(wheel->value(), 0) << "opens at zero";
            picker->wheel(PickerUnit::Minute)->turn((*each.picked)[0]);
            picker->wheel(PickerUnit::Second)->turn((*each.picked)[1]);
            // The wheel turns by positions, not by milliseconds: 40 is 2 steps and 980 is 49.
            picker->wheel(PickerUnit::Millisecond)->turn((*each.picked)[2] / 20);
            QTest::mouseClick(picker->okButton(), Qt::LeftButton);
            // Once the picker has closed, the record and the box below can be read.
            ASSERT_TRUE(test::waitUntil(
                [&] { return DialogRoute::topmostOver(&over.window) == over.route; }));
        }
        EXPECT_EQ(condition.ksTime, each.after);
        EXPECT_EQ(control->box()->isChecked(), each.after >= 1);
    }
}

TEST(RepeatAndTimeDialogs, DoneShowsInEveryStateAndHandsTheRecordBackOnlyWhenPressed) {
    // `open` prepares the program, builds the dialog on it and has each hand-back counted in the
    // int it is given. `done` finds the done button of that dialog, whose type differs between the
    // cases.
    struct Case {
        const char* name;
        std::function<QWidget*(test::ProgramWorld&, std::shared_ptr<SmartScenario>, int&)> open;
        std::function<QAbstractButton*(QWidget*)> done;
    };
    const auto repeatOn = [](int tab, ScenarioRepeatType type) {
        // `tab` and `type` are captured by value, because the returned function is called long
        // after repeatOn() has ended.
        return [tab, type](test::ProgramWorld& world, std::shared_ptr<SmartScenario> program,
                           int& handed) -> QWidget* {
            // The repeat type goes into the program before the dialog is made, so that the dialog
            // opens in that state.
            program->repeat.repeatType = type;
            auto* dialog = new RepeatDialog(
                program, [&handed](const std::shared_ptr<SmartScenario>&) { ++handed; },
                world.context);
            dialog->tabs()->setCurrentIndex(tab);
            return dialog;
        };
    };
    const auto timeAs = [](bool trigger, bool between, std::int64_t kind) {
        return [=](test::ProgramWorld& world, std::shared_ptr<SmartScenario> program,
                   int& handed) -> QWidget* {
            // This is the TimeCondition that itemProgram() puts first among the conditions. The
            // trigger cases use it too, as only the flag passed to the dialog tells the two apart.
            auto& time = static_cast<TimeCondition&>(*program->conditions[0]);
            time.between = between;
            // Both ends get the same kind, so a range is tested with two special times and not
            // with a mixture.
            time.type1 = time.type2 = kind;
            return new TimeConditionDialog(time,
                                           {world.context, world.buildingPtr(), trigger,
                                            [&handed](SmartScenarioCondition&) { ++handed; }});
        };
    };
    const auto repeatDone = [](QWidget* dialog) {
        // The cast matches what repeatOn() returns, so the two have to be paired in the table;
        // timeDone goes with timeAs() in the same way.
        return static_cast<RepeatDialog*>(dialog)->doneButton();
    };
    const auto timeDone = [](QWidget* dialog) -> QAbstractButton* {
        return static_cast<TimeConditionDialog*>(dialog)->doneButton();
    };
    // The cases cover both tabs, four repeat types on the second tab, and a time as single
    // trigger, range trigger and condition.
    const Case cases[] = {
        {"repeat, in the day", repeatOn(0, ScenarioRepeatType::NoRepeat), repeatDone},
        {"repeat, no repeat", repeatOn(1, ScenarioRepeatType::NoRepeat), repeatDone},
        {"repeat, daily", repeatOn(1, ScenarioRepeatType::Daily), repeatDone},
        {"repeat, week days", repeatOn(1, ScenarioRepeatType::WeekDays), repeatDone},
        {"repeat, dates", repeatOn(1, ScenarioRepeatType::DateList), repeatDone},
        {"time trigger, single", timeAs(true, false, TimeCondition::kClockTime), timeDone},
        {"time trigger, range", timeAs(true, true, TimeCondition::kSpecialTime), timeDone},
        {"time condition", timeAs(false, false, TimeCondition::kClockTime), timeDone},
    };
    for (const Case& each : cases) {
        // Each state is opened twice from a fresh program, once to press done and once to leave by
        // the header's close button.
        for (const bool pressDone : {true, false}) {
            SCOPED_TRACE(std::string(each.name) + (pressDone ? ", done" : ", closed"));
            test::ProgramWorld world;
            auto program = itemProgram();
            // The dialog's callback holds a reference to this counter. Declared before the window,
            // it is destroyed after it.
            int handed = 0;
            test::DialogOverWindow over{QSize(1280, 800)};
            QWidget* dialog = each.open(world, program, handed);
            over.open(dialog);
            ASSERT_TRUE(test::waitUntil([&] { return dialog->isVisible(); }));
            EXPECT_TRUE(each.done(dialog)->isVisible());
            // The close button is reached through the base class that both dialogs share, so one
            // line serves every case.
            if (pressDone)
                QTest::mouseClick(each.done(dialog), Qt::LeftButton);
            else
                static_cast<BaseDialogStructure*>(dialog)->header()->closeButton()->click();
            ASSERT_TRUE(over.closed());
            // Both ways close the dialog, but only done hands the record back, and just once.
            EXPECT_EQ(handed, pressDone ? 1 : 0);
        }
    }
}

} // namespace
} // namespace halvoro
