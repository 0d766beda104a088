// The program screens against the simulated main board on loopback UDP: the list of the board's
// programs by id, switched off and deleted there; a program made in the editor, and one started
// from the list and completed in the editor, each entry through its picker and dialog, saved to
// the board, listed and reopened as entered; and a discard that reads the board's file again.
#include "../../toolkit/DialogWindow.h"
#include "BoardSimulator.h"
#include "ProgramWorld.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/actions/ThenItems.h"
#include "core/model/scenario/program/conditions/ItemCondition.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "core/services/ProgramActions.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/scenario/program/ProgramSelectors.h"
#include "ui/scenario/program/RepeatDialog.h"
#include "ui/scenario/program/SmartScenarioDialog.h"
#include "ui/scenario/program/SmartScenarioViewDialog.h"
#include "ui/scenario/program/actions/ItemsThenDialog.h"
#include "ui/scenario/program/conditions/ItemConditionDialog.h"
#include "ui/scenario/program/conditions/TimeConditionDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianDatePickerDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/uikit/DialogOver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace halvoro {
namespace {

// The topmost dialog's content over `window` once it is of class `T` (forms without a
// meta-object of their own included).
template <typename T> T* topmostProgramScreen(QWidget* window) {
    return test::waitForDialogWidget<T>(window);
}

QPushButton* buttonTitled(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// The client logged in to the simulated main board, which has an item of every kind, in English.
struct BoardPrograms {
    test::SimulatedBoardWorld board;
    ThemeColors colors = ThemeColors::forMode(true);
    std::unique_ptr<ProgramDialogContext> context;
    std::shared_ptr<Building> building;

    void start() {
        ASSERT_NO_FATAL_FAILURE(
            board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
        board.app().language() = Language::English;
        context = std::make_unique<ProgramDialogContext>(test::programContext(board.app(), colors));
        building = board.world->user().buildings.at(0);
    }
    QString path(const std::string& id) const {
        return QString::fromStdString(std::string(SmartScenario::kFolder) + id);
    }
    // Writes a program's file onto the board as if saved long ago.
    void put(const SmartScenario& program) {
        ASSERT_TRUE(board.simulator->fileStore().put(path(program.id), program.fileBytes()));
    }
};

std::shared_ptr<SmartScenario> namedProgram(const std::string& id, const std::string& name) {
    auto program = std::make_shared<SmartScenario>();
    program->id = id;
    program->name = name;
    auto moment = std::make_unique<TimeCondition>();
    moment->min1 = 7 * 60;
    program->triggers.push_back(std::move(moment));
    program->thenList.push_back(std::make_unique<ThenItems>());
    return program;
}

TEST(ProgramScreensEndToEnd, TheListOrdersTheBoardsProgramsByIdSwitchesAndDeletesThem) {
    BoardPrograms world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    for (const char* id : {"20", "3", "100"})
        ASSERT_NO_FATAL_FAILURE(world.put(*namedProgram(id, std::string("Program ") + id)));
    test::DialogOverWindow over{QSize(1280, 800)};
    auto* list = new SmartScenarioDialog(world.building, *world.context);
    over.open(list);
    ASSERT_TRUE(test::waitUntil([&] { return list->rows().size() == 3; }));
    std::vector<std::string> ids;
    for (const auto& row : list->rows())
        ids.push_back(row.program->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "20", "100"}));

    // The switch asks the board, and shows what the board answered: off, then on again.
    for (const bool on : {false, true}) {
        QAbstractButton* toggle = list->rows()[1].enable;
        ASSERT_EQ(toggle->isChecked(), !on);
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(toggle->isChecked(), !on) << "moved before the board answered";
        ASSERT_TRUE(test::waitUntil([&] {
            return list->rows().size() == 3 && list->rows()[1].program->active == int(on) &&
                   list->rows()[1].enable->isChecked() == on;
        }));
    }

    // Delete asks; "Cancel" keeps the program, "Ok" deletes its file on the board.
    for (const bool confirm : {false, true}) {
        QTest::mouseClick(list->rows()[0].remove, Qt::LeftButton);
        auto* question = topmostProgramScreen<ConfirmationDialog>(&over.window);
        ASSERT_NE(question, nullptr);
        QPushButton* answer = buttonTitled(question, confirm ? "Ok" : "Cancel");
        ASSERT_NE(answer, nullptr);
        QTest::mouseClick(answer, Qt::LeftButton);
        if (!confirm) {
            ASSERT_TRUE(test::waitUntil(
                [&] { return DialogRoute::topmostOver(&over.window) == over.route; }));
            EXPECT_EQ(list->rows().size(), 3u);
        }
    }
    ASSERT_TRUE(test::waitUntil(
        [&] { return !world.board.simulator->fileStore().exists(world.path("3")); }));
    ASSERT_EQ(list->rows().size(), 2u);
    EXPECT_EQ(list->rows()[0].program->id, "20");
}

TEST(ProgramScreensEndToEnd, DiscardReadsTheBoardsFileAgain) {
    BoardPrograms world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    ASSERT_NO_FATAL_FAILURE(world.put(*namedProgram("1717000000", "Morning")));
    test::DialogOverWindow over{QSize(1280, 800)};
    auto* list = new SmartScenarioDialog(world.building, *world.context);
    over.open(list);
    ASSERT_TRUE(test::waitUntil([&] { return list->rows().size() == 1; }));
    QTest::mouseClick(list->rows()[0].open, Qt::LeftButton);
    auto* editor = topmostProgramScreen<SmartScenarioViewDialog>(&over.window);
    ASSERT_NE(editor, nullptr);
    const std::shared_ptr<SmartScenario> program = editor->program();
    ASSERT_EQ(program->thenList.size(), 1u);

    // Edited: the action removed. Meanwhile the board's file changed its name.
    QTest::mouseClick(editor->editButton(), Qt::LeftButton);
    QTest::mouseClick(editor->thenRows()[0].remove, Qt::LeftButton);
    auto* question = topmostProgramScreen<ConfirmationDialog>(&over.window);
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(buttonTitled(question, "Ok"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return program->thenList.empty(); }));
    ASSERT_NO_FATAL_FAILURE(world.put(*namedProgram("1717000000", "Morning on the board")));

    QTest::mouseClick(editor->discardButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !editor->editMode(); }));
    EXPECT_EQ(program->name, "Morning on the board") << "the file was read again";
    EXPECT_EQ(program->thenList.size(), 1u);
    EXPECT_EQ(editor->header()->title()->text(), "Morning on the board");
    EXPECT_EQ(editor->thenRows().size(), 1u);
    EXPECT_FALSE(editor->edited());
}

// Turns the wheels of the duration picker now on top to `h`, `min` and `s`, then presses "Ok".
void pickDurationOnTop(QWidget* window, int h, int min, int s) {
    auto* picker = topmostProgramScreen<PersianTimePickerDialog>(window);
    ASSERT_NE(picker, nullptr);
    using Unit = PersianTimePickerDialog::Unit;
    if (NumberWheel* hours = picker->wheel(Unit::Hour)) hours->turn(h);
    picker->wheel(Unit::Minute)->turn(min);
    picker->wheel(Unit::Second)->turn(s);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
}

// Presses `selector`'s down key from its first region on until `listed` holds.
bool regionListing(QComboBox* selector, const std::function<bool()>& listed) {
    for (int step = 0; step < selector->count() && !listed(); ++step)
        QTest::keyClick(selector, Qt::Key_Down);
    return listed();
}

// On the condition picker now on top: a time trigger at `hour`:`minute`, through the time
// dialog and its end picker, confirmed.
void pickTimeTrigger(QWidget* window, int hour, int minute) {
    auto* picker = topmostProgramScreen<ConditionSelectorDialog>(window);
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->tileOf("TimeCondition"), Qt::LeftButton);
    auto* time = topmostProgramScreen<TimeConditionDialog>(window);
    ASSERT_NE(time, nullptr);
    QTest::mouseClick(time->fromButton(), Qt::LeftButton);
    auto* end = topmostProgramScreen<TimeConditionPickerDialog>(window);
    ASSERT_NE(end, nullptr);
    end->hourWheel()->turn(hour);
    end->minuteWheel()->turn(minute);
    QTest::mouseClick(end->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return topmostProgramScreen<TimeConditionDialog>(window); }));
    ASSERT_FALSE(time->doneButton()->isHidden());
    QTest::mouseClick(time->doneButton(), Qt::LeftButton);
}

// On the condition picker now on top: `item` being on, ticked in its region and switched on in
// the item condition's dialog, confirmed.
void pickItemOnCondition(QWidget* window, std::int64_t item) {
    auto* picker = topmostProgramScreen<ConditionSelectorDialog>(window);
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->tileOf("ItemCondition"), Qt::LeftButton);
    auto* dialog = topmostProgramScreen<ItemConditionDialog>(window);
    ASSERT_NE(dialog, nullptr);
    ChoiceRows& choice = *dialog->choice();
    const auto row = [&]() -> const ChoiceRow* {
        for (const ChoiceRow& each : choice.rows())
            if (each.item->id == item) return &each;
        return nullptr;
    };
    ASSERT_TRUE(regionListing(choice.regionSelector(), [&] { return row() != nullptr; }));
    EXPECT_TRUE(dialog->doneButton()->isHidden());
    QTest::mouseClick(row()->box, Qt::LeftButton);
    QTest::mouseClick(row()->stateSwitch, Qt::LeftButton);
    ASSERT_TRUE(row()->stateSwitch->isChecked());
    ASSERT_FALSE(dialog->doneButton()->isHidden());
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
}

// On the action picker now on top: `item` switched on, ticked in its region of the items
// action's dialog, confirmed.
void pickItemOnAction(QWidget* window, std::int64_t item) {
    auto* picker = topmostProgramScreen<ThenSelectorDialog>(window);
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->tileOf("ThenItems"), Qt::LeftButton);
    auto* dialog = topmostProgramScreen<ItemsThenDialog>(window);
    ASSERT_NE(dialog, nullptr);
    const auto row = [&]() -> const ItemsThenDialog::Row* {
        for (const auto& each : dialog->rows())
            if (each.item->id == item) return &each;
        return nullptr;
    };
    ASSERT_TRUE(regionListing(dialog->regionSelector(), [&] { return row() != nullptr; }));
    EXPECT_TRUE(dialog->doneButton()->isHidden());
    QTest::mouseClick(row()->box, Qt::LeftButton);
    // Off, on, toggle.
    QTest::mouseClick(row()->states[1], Qt::LeftButton);
    ASSERT_TRUE(row()->states[1]->isChecked());
    ASSERT_FALSE(dialog->doneButton()->isHidden());
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
}

// On the repeat dialog now on top: again 2 min after the last run, confirmed.
void pickRepeatAfterTwoMinutes(QWidget* window) {
    auto* repeat = topmostProgramScreen<RepeatDialog>(window);
    ASSERT_NE(repeat, nullptr);
    QTest::mouseClick(repeat->inDayTab()->modeButton(1), Qt::LeftButton);
    QTest::mouseClick(repeat->inDayTab()->timeoutButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickDurationOnTop(window, 0, 2, 0));
    ASSERT_TRUE(test::waitUntil([&] { return topmostProgramScreen<RepeatDialog>(window); }));
    QTest::mouseClick(repeat->doneButton(), Qt::LeftButton);
}

// The list's row of the program of `id`, once the list shows it.
const SmartScenarioDialog::Row* listedRow(SmartScenarioDialog& list, const std::string& id) {
    const SmartScenarioDialog::Row* found = nullptr;
    test::waitUntil([&] {
        found = nullptr;
        for (const auto& row : list.rows())
            if (row.program->id == id) found = &row;
        return found != nullptr;
    });
    return found;
}

// The program read back from the board: a time trigger at 19:45, `light` being on, `light`
// switched on after `delayMs`, again 2 min after the last run.
void expectReadAsEntered(const SmartScenario& read, std::int64_t light, std::int64_t delayMs) {
    ASSERT_EQ(read.triggers.size(), 1u);
    const auto* trigger = dynamic_cast<const TimeCondition*>(read.triggers[0].get());
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->type1, TimeCondition::kClockTime);
    EXPECT_EQ(trigger->min1, 19 * 60 + 45);
    EXPECT_FALSE(trigger->between);
    ASSERT_EQ(read.conditions.size(), 1u);
    const auto* condition = dynamic_cast<const ItemCondition*>(read.conditions[0].get());
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->id, light);
    EXPECT_EQ(condition->st, 1);
    ASSERT_EQ(read.thenList.size(), 1u);
    EXPECT_EQ(read.thenList[0]->delay, delayMs);
    const auto* action = dynamic_cast<const ThenItems*>(read.thenList[0].get());
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->items.size(), 1u);
    EXPECT_EQ(action->items[0].id, light);
    EXPECT_EQ(action->items[0].st, ThenItem::kOn);
    EXPECT_EQ(read.repeat.mode, Repeat::kAfterTimeout);
    EXPECT_EQ(read.repeat.timeout, 120);
}

TEST(ProgramScreensEndToEnd, AProgramMadeInTheEditorIsSavedListedAndReopenedAsEntered) {
    BoardPrograms world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    const std::int64_t light = test::itemIdOf(ItemTypes::swLight);
    test::DialogOverWindow over{QSize(1280, 800)};
    QWidget* window = &over.window;
    auto made = std::make_shared<SmartScenario>();
    auto* editor = new SmartScenarioViewDialog(made, world.building, *world.context);
    over.open(editor);
    QTest::mouseClick(editor->editButton(), Qt::LeftButton);

    // Named.
    QTest::mouseClick(editor->renameButton(), Qt::LeftButton);
    auto* rename = topmostProgramScreen<RenameDialog>(window);
    ASSERT_NE(rename, nullptr);
    QTest::keyClicks(rename->field(), "Porch at dusk");
    QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return made->name == "Porch at dusk"; }));

    // A time trigger at 19:45, the light being on, and the light switched on, each through its
    // picker and its dialog; the action's delay is picked in the editor: 1 min 30 s.
    QTest::mouseClick(editor->addTriggerButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickTimeTrigger(window, 19, 45));
    ASSERT_TRUE(test::waitUntil([&] { return editor->triggerRows().size() == 1; }));
    QTest::mouseClick(editor->addConditionButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickItemOnCondition(window, light));
    ASSERT_TRUE(test::waitUntil([&] { return editor->conditionRows().size() == 1; }));
    QTest::mouseClick(editor->addThenButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickItemOnAction(window, light));
    ASSERT_TRUE(test::waitUntil([&] { return editor->thenRows().size() == 1; }));
    QTest::mouseClick(editor->thenRows()[0].timer, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickDurationOnTop(window, 0, 1, 30));
    ASSERT_TRUE(test::waitUntil([&] { return made->thenList[0]->delay == 90'000; }));

    // The repeat rule: 2 min after the last run, on today's date of the year.
    QTest::mouseClick(editor->repeatButton(), Qt::LeftButton);
    auto* repeat = topmostProgramScreen<RepeatDialog>(window);
    ASSERT_NE(repeat, nullptr);
    QTest::mouseClick(repeat->inDayTab()->modeButton(1), Qt::LeftButton);
    QTest::mouseClick(repeat->inDayTab()->timeoutButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickDurationOnTop(window, 0, 2, 0));
    ASSERT_TRUE(test::waitUntil([&] { return made->repeat.timeout == 120; }));
    QTest::mouseClick(repeat->tabs(), Qt::LeftButton, {}, repeat->tabs()->tabRect(1).center());
    ASSERT_TRUE(test::waitUntil([&] { return repeat->customTab()->isVisible(); }));
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(repeat->customTab()->typeBox(), Qt::Key_Down);
    ASSERT_EQ(made->repeat.repeatType, ScenarioRepeatType::DateList);
    QTest::mouseClick(repeat->customTab()->addDateButton(), Qt::LeftButton);
    auto* date = topmostProgramScreen<PersianDatePickerDialog>(window);
    ASSERT_NE(date, nullptr);
    const std::int64_t day = date->date().dayOfYear();
    QTest::mouseClick(date->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return made->repeat.dateList.size() == 1; }));
    QTest::mouseClick(repeat->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(
        test::waitUntil([&] { return topmostProgramScreen<SmartScenarioViewDialog>(window); }));

    // Saved: the editor closes once the board has the file.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(over.closed());
    ASSERT_FALSE(made->id.empty());
    const Json entered = made->toJson();
    ASSERT_TRUE(world.board.simulator->fileStore().exists(world.path(made->id)));

    // Listed, and reopened from the board's file with every value as entered.
    auto* list = new SmartScenarioDialog(world.building, *world.context);
    over.open(list);
    ASSERT_TRUE(test::waitUntil([&] {
        return std::any_of(list->rows().begin(), list->rows().end(),
                           [&](const auto& row) { return row.program->id == made->id; });
    }));
    const auto row = std::find_if(list->rows().begin(), list->rows().end(),
                                  [&](const auto& each) { return each.program->id == made->id; });
    ASSERT_NE(row->program, made) << "the board's list, not the object saved";
    QTest::mouseClick(row->open, Qt::LeftButton);
    auto* reopened = topmostProgramScreen<SmartScenarioViewDialog>(window);
    ASSERT_NE(reopened, nullptr);
    const SmartScenario& read = *reopened->program();
    EXPECT_EQ(reopened->header()->title()->text(), "Porch at dusk");
    ASSERT_NO_FATAL_FAILURE(expectReadAsEntered(read, light, 90'000));
    EXPECT_EQ(read.repeat.repeatType, ScenarioRepeatType::DateList);
    EXPECT_EQ(read.repeat.dateList, std::vector<std::int64_t>{day});
    EXPECT_EQ(read.toJson(), entered);
}

TEST(ProgramScreensEndToEnd, AProgramStartedFromTheListIsSavedThenCompletedInTheEditor) {
    BoardPrograms world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    const std::int64_t light = test::itemIdOf(ItemTypes::swLight);
    test::DialogOverWindow over{QSize(1280, 800)};
    QWidget* window = &over.window;
    auto* list = new SmartScenarioDialog(world.building, *world.context);
    over.open(list);
    ASSERT_TRUE(test::waitUntil([&] { return list->rows().empty() && list->isVisible(); }));

    // From nothing: the name, a time trigger at 19:45, the light switched on, and again 2 min
    // after the last run; the last step sends the program to the board.
    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    const std::shared_ptr<SmartScenario> started = list->adding();
    ASSERT_NE(started, nullptr);
    auto* name = topmostProgramScreen<RenameDialog>(window);
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name->field(), "Porch at dusk");
    QTest::mouseClick(name->confirmButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickTimeTrigger(window, 19, 45));
    ASSERT_NO_FATAL_FAILURE(pickItemOnAction(window, light));
    ASSERT_NO_FATAL_FAILURE(pickRepeatAfterTwoMinutes(window));
    ASSERT_TRUE(test::waitUntil([&] {
        return !started->id.empty() &&
               world.board.simulator->fileStore().exists(world.path(started->id));
    })) << "saved on the board";

    // Listed from the board; opened, the item condition and the action's delay of 1 min 30 s
    // added in the editor, and saved again.
    const SmartScenarioDialog::Row* row = listedRow(*list, started->id);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row->open, Qt::LeftButton);
    auto* editor = topmostProgramScreen<SmartScenarioViewDialog>(window);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->header()->title()->text(), "Porch at dusk");
    ASSERT_EQ(editor->triggerRows().size(), 1u);
    ASSERT_EQ(editor->thenRows().size(), 1u);
    QTest::mouseClick(editor->editButton(), Qt::LeftButton);
    QTest::mouseClick(editor->addConditionButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickItemOnCondition(window, light));
    ASSERT_TRUE(test::waitUntil([&] { return editor->conditionRows().size() == 1; }));
    QTest::mouseClick(editor->thenRows()[0].timer, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickDurationOnTop(window, 0, 1, 30));
    ASSERT_TRUE(test::waitUntil([&] { return editor->thenRows()[0].timerOff != nullptr; }));
    const Json entered = editor->program()->toJson();
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return DialogRoute::topmostOver(window) == over.route; }));

    // Reopened, which reads the board's file again, with every value as entered.
    row = listedRow(*list, started->id);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row->open, Qt::LeftButton);
    auto* reopened = topmostProgramScreen<SmartScenarioViewDialog>(window);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->header()->title()->text(), "Porch at dusk");
    ASSERT_NO_FATAL_FAILURE(expectReadAsEntered(*reopened->program(), light, 90'000));
    EXPECT_EQ(reopened->program()->toJson(), entered);
}

} // namespace
} // namespace halvoro
