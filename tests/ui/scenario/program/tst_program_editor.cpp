// The program screens driven through their widgets: which kinds the pickers offer for a building,
// the trigger flag of each section, the action delay's limit, the repeat rule's conversions and
// date list, the time condition's range rule, and an edited program never closed silently.
#include "../../toolkit/DialogWindow.h"
#include "ProgramWorld.h"
#include "core/model/building/SharedItem.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/actions/ThenItems.h"
#include "core/model/scenario/program/conditions/ItemCondition.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "ui/scenario/program/PersianDatePickerDialog.h"
#include "ui/scenario/program/ProgramSelectors.h"
#include "ui/scenario/program/RepeatDialog.h"
#include "ui/scenario/program/SmartScenarioViewDialog.h"
#include "ui/scenario/program/conditions/TimeConditionDialog.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/uikit/DialogOver.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

template <typename T> T* topmost(QWidget* window) {
    return test::waitForDialogWidget<T>(window);
}

std::vector<std::string_view> recordsOf(const std::vector<ProgramTile>& tiles) {
    std::vector<std::string_view> records;
    for (const ProgramTile& tile : tiles)
        records.push_back(tile.record);
    return records;
}

// Keeps only the building's items of `kinds`.
void keepOnly(Building& building, std::vector<ItemTypes> kinds) {
    building.removeItems([&kinds](const Item& item) {
        return std::find(kinds.begin(), kinds.end(), item.kind()) == kinds.end();
    });
}

TEST(ProgramSelectors, TilesFollowTheBuildingsItemsAndTheTriggerFlag) {
    struct Case {
        std::vector<ItemTypes> kinds;
        bool trigger;
        std::vector<std::string_view> conditions;
        std::vector<std::string_view> actions;
    };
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
        world.building().scenarios.clear();
        SCOPED_TRACE(each.conditions.back());
        EXPECT_EQ(recordsOf(conditionTiles(world.building(), each.trigger)), each.conditions);
        if (!each.actions.empty()) {
            EXPECT_EQ(recordsOf(thenTiles(world.building())), each.actions);
        }
    }
}

TEST(ProgramSelectors, SharedSwitchesBringTheItemConditionAndEachTapHandsAFreshRecord) {
    test::ProgramWorld world;
    keepOnly(world.building(), {});
    auto shared = std::make_shared<SharedItem>();
    shared->itemTypeId = std::int64_t(ItemTypes::swLight);
    world.building().sharedItems = {shared};
    EXPECT_EQ(recordsOf(conditionTiles(world.building(), true)),
              (std::vector<std::string_view>{"TimeCondition", "ItemCondition"}));

    // Through the widget, as trigger and as condition: the title says which, and only the kinds
    // with a dialog are offered.
    std::vector<SmartScenarioCondition*> handed;
    std::vector<std::unique_ptr<SmartScenarioCondition>> kept;
    for (const bool trigger : {true, false}) {
        test::DialogOverWindow over{QSize(1280, 800)};
        auto* picker = new ConditionSelectorDialog(
            world.building(), trigger,
            [&](std::unique_ptr<SmartScenarioCondition> made) {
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
        ASSERT_TRUE(test::waitUntil([&] { return handed.size() == (trigger ? 1u : 2u); }));
    }
    EXPECT_NE(handed[0], handed[1]);
    EXPECT_EQ(handed[0]->type, 1);
}

// A program with one item trigger, one item condition and one item action.
std::shared_ptr<SmartScenario> itemProgram() {
    auto program = std::make_shared<SmartScenario>();
    program->name = "Lights";
    program->triggers.push_back(std::make_unique<ItemCondition>());
    program->conditions.push_back(std::make_unique<TimeCondition>());
    program->thenList.push_back(std::make_unique<ThenItems>());
    return program;
}

TEST(ProgramEditor, EachSectionOpensItsEntriesWithItsTriggerFlag) {
    test::ProgramWorld world;
    auto program = itemProgram();
    program->triggers.push_back(std::make_unique<TimeCondition>());
    test::DialogOverWindow over{QSize(1280, 800)};
    auto* editor = new SmartScenarioViewDialog(program, world.buildingPtr(), world.context);
    over.open(editor);
    EXPECT_EQ(editor->addTriggerButton(), nullptr) << "view mode adds nothing";
    EXPECT_EQ(editor->triggerRows()[1].open, nullptr);
    QTest::mouseClick(editor->editButton(), Qt::LeftButton);
    ASSERT_TRUE(editor->editMode());
    EXPECT_NE(editor->triggerRows()[0].open, nullptr);
    ASSERT_NE(editor->triggerRows()[0].remove, nullptr);

    for (const auto& [row, trigger] : {std::pair{editor->triggerRows()[1].open, true},
                                       std::pair{editor->conditionRows()[0].open, false}}) {
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton);
        auto* dialog = topmost<TimeConditionDialog>(&over.window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->trigger(), trigger);
        // Among the conditions a time is a range, whose switch cannot be turned.
        EXPECT_EQ(dialog->rangeSwitch()->isEnabled(), trigger);
        EXPECT_TRUE(dialog->toButton()->isEnabled() || trigger);
        dialog->confirm();
        ASSERT_TRUE(
            test::waitUntil([&] { return topmost<SmartScenarioViewDialog>(&over.window); }));
    }
    EXPECT_TRUE(static_cast<TimeCondition&>(*program->conditions[0]).between);
}

TEST(ProgramEditor, TheDelayPickerSetsMillisecondsUpToTwoHours) {
    struct Case {
        int hours, minutes, seconds;
        std::int64_t delay;
    };
    const Case cases[] = {{1, 30, 0, 5'400'000}, {0, 0, 5, 5'000}, {2, 59, 59, 7'200'000}};
    for (const Case& each : cases) {
        test::ProgramWorld world;
        auto program = itemProgram();
        test::DialogOverWindow over{QSize(1280, 800)};
        auto* editor = new SmartScenarioViewDialog(program, world.buildingPtr(), world.context);
        over.open(editor);
        QTest::mouseClick(editor->editButton(), Qt::LeftButton);
        EXPECT_EQ(editor->thenRows()[0].timerOff, nullptr) << "no delay to clear";
        QTest::mouseClick(editor->thenRows()[0].timer, Qt::LeftButton);
        auto* picker = topmost<PersianTimePickerDialog>(&over.window);
        ASSERT_NE(picker, nullptr);
        using TimeUnit = PersianTimePickerDialog::Unit;
        EXPECT_EQ(picker->wheel(TimeUnit::Hour)->values().back(), 2);
        EXPECT_EQ(picker->wheel(TimeUnit::Millisecond), nullptr);
        picker->wheel(TimeUnit::Hour)->turn(each.hours);
        picker->wheel(TimeUnit::Minute)->turn(each.minutes);
        picker->wheel(TimeUnit::Second)->turn(each.seconds);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return program->thenList[0]->delay == each.delay; }))
            << program->thenList[0]->delay;
        ASSERT_TRUE(test::waitUntil([&] { return editor->thenRows()[0].timerOff != nullptr; }));
        QTest::mouseClick(editor->thenRows()[0].timerOff, Qt::LeftButton);
        EXPECT_EQ(program->thenList[0]->delay, 0);
    }
}

TEST(RepeatDialog, DurationsConvertToSecondsAndHoursWithoutAWheelAreKept) {
    struct Case {
        bool interval;
        std::int64_t stored;
        int hours, minutes, seconds;
        std::int64_t expected;
    };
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
        auto* dialog = new RepeatDialog(program, {}, world.context);
        over.open(dialog);
        RepeatInDayTab* tab = dialog->inDayTab();
        EXPECT_EQ(tab->modeButton(3)->isEnabled(), each.interval);
        EXPECT_EQ(tab->periodicInfo()->isHidden(), each.interval);
        QPushButton* duration = each.interval ? tab->intervalButton() : tab->timeoutButton();
        ASSERT_TRUE(test::waitUntil([&] { return duration->isVisible(); }));
        ASSERT_TRUE(duration->isEnabled()) << each.interval;
        duration->click();
        auto* picker = topmost<PersianTimePickerDialog>(&over.window);
        ASSERT_NE(picker, nullptr);
        using TimeUnit = PersianTimePickerDialog::Unit;
        EXPECT_EQ(picker->wheel(TimeUnit::Hour) != nullptr, each.interval);
        if (each.interval) {
            EXPECT_EQ(picker->wheel(TimeUnit::Hour)->values().back(), 2);
            picker->wheel(TimeUnit::Hour)->turn(each.hours);
        }
        picker->wheel(TimeUnit::Minute)->turn(each.minutes);
        picker->wheel(TimeUnit::Second)->turn(each.seconds);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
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
    program->repeat.repeatType = ScenarioRepeatType::DateList;
    test::DialogOverWindow over{QSize(1280, 800)};
    auto* dialog = new RepeatDialog(program, {}, world.context);
    over.open(dialog);
    QTest::mouseClick(dialog->tabs(), Qt::LeftButton, {}, dialog->tabs()->tabRect(1).center());
    RepeatCustomTab* tab = dialog->customTab();
    ASSERT_TRUE(test::waitUntil([&] { return tab->isVisible(); }));
    EXPECT_EQ(program->repeat.startTime, world.app().clock.nowMs()) << "set as first shown";
    EXPECT_TRUE(tab->section(3)->isVisible());
    EXPECT_FALSE(tab->section(1)->isVisible());
    struct Case {
        QDate date;
        std::vector<std::int64_t> list;
    };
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
        EXPECT_EQ(picker->date(), each.date);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return program->repeat.dateList == each.list; }));
        ASSERT_TRUE(test::waitUntil(
            [&] { return tab->dateDeleteButtons().size() == qsizetype(each.list.size()); }));
    }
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
    QTest::mouseClick(question->findChildren<QPushButton*>().back(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return program->thenList.empty(); }));
    ASSERT_TRUE(editor->edited());
    for (const bool escape : {false, true}) {
        if (escape)
            QTest::keyClick(over.route, Qt::Key_Escape);
        else
            QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
        auto* ask = topmost<ConfirmationDialog>(&over.window);
        ASSERT_NE(ask, nullptr);
        EXPECT_TRUE(over.routeShowing());
        QTest::mouseClick(ask->findChildren<QPushButton*>().front(), Qt::LeftButton);
        ASSERT_TRUE(
            test::waitUntil([&] { return DialogRoute::topmostOver(&over.window) == over.route; }));
        EXPECT_TRUE(over.routeShowing());
    }
    QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
    auto* ask = topmost<ConfirmationDialog>(&over.window);
    ASSERT_NE(ask, nullptr);
    QTest::mouseClick(ask->findChildren<QPushButton*>().back(), Qt::LeftButton);
    EXPECT_TRUE(over.closed());
}

} // namespace
} // namespace halvoro
