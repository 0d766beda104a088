// Pictures of the program screens in Persian, English and Arabic, each checked for what it must
// show: the list of programs in their states, the editor of a program with every section filled,
// the two pickers, both tabs of the repeat dialog, the date picker, the time condition's dialog
// and its end picker, and the not-changed-within control.
#include "ProgramWorld.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/actions/ThenItems.h"
#include "core/model/scenario/program/actions/ThenScenario.h"
#include "core/model/scenario/program/conditions/ItemCondition.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/scenario/program/NotChangeInCertainTimeWidget.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/ProgramSelectors.h"
#include "ui/scenario/program/RepeatDialog.h"
#include "ui/scenario/program/SmartScenarioDialog.h"
#include "ui/scenario/program/SmartScenarioViewDialog.h"
#include "ui/scenario/program/conditions/TimeConditionDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pickers/LabelRoller.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianDatePickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The window size of every dialog shot in this file; the single control at the end is shot at its
// own small size instead.
constexpr QSize kProgramScreen(1280, 800);

// The program screens' world in the gallery's language of the moment.
struct ProgramScreensWorld : test::ProgramWorld {
    // Each build callback calls this before it creates its dialog, so the dialog is built in the
    // same language as the texts its check compares against. The setting stays in the world until
    // the next call.
    void speak(const AppLocalizations& texts) { application().language() = texts.language(); }
    std::int64_t light() const { return test::itemIdOf(ItemTypes::swLight); }
};

// Sets only the fields the list needs and leaves the rest at their defaults. `active` is a state
// number and not a flag: the list test uses 0 to 3.
std::shared_ptr<SmartScenario> listedProgram(const std::string& id, const std::string& name,
                                             std::int64_t active) {
    auto program = std::make_shared<SmartScenario>();
    program->id = id;
    program->name = name;
    program->active = active;
    return program;
}

// A program with a range trigger at sunset, an item trigger held for 1.5 s, a time condition,
// an item action after 1 min 30 s and a scene action, repeated every 90 s from the last run on
// Saturdays and Mondays.
std::shared_ptr<SmartScenario> filledProgram(ProgramScreensWorld& world) {
    // The tests rely on the order in which the parts are added: they cast triggers[0] and
    // conditions[0] to TimeCondition without a check, and expect the delayed action at
    // thenList[0]. A new part belongs after the existing ones.
    auto program = listedProgram("1717000000", "Evening lights", 1);
    auto range = std::make_unique<TimeCondition>();
    range->between = true;
    // Only the start is a special time. type2 is not set, so the end keeps its default kind, which
    // the end picker's test expects to be a clock time.
    range->type1 = TimeCondition::kSpecialTime;
    // Also the position in the picker's list of special times: the end picker's test expects its
    // roller at index 3.
    range->sp1 = 3;
    // With a special time this is an offset in minutes and not a time of day; a negative value
    // lies before the moment, so -30 is half an hour before sunset.
    range->min1 = -30;
    // Minutes since midnight: 22 * 60 + 15 = 1335, which is 22:15.
    range->min2 = 1335;
    program->triggers.push_back(std::move(range));
    auto item = std::make_unique<ItemCondition>();
    item->id = world.light();
    item->st = 1;
    // Milliseconds, like the action's delay below, whereas the repeat's timeout is in seconds.
    item->ksTime = 1500;
    program->triggers.push_back(std::move(item));
    auto moment = std::make_unique<TimeCondition>();
    moment->between = true;
    // Both ends are clock times in minutes since midnight: 18:00 is 1080 and 23:30 is 1410.
    moment->min1 = 18 * 60;
    moment->min2 = 23 * 60 + 30;
    program->conditions.push_back(std::move(moment));
    auto lights = std::make_unique<ThenItems>();
    ThenItem on;
    on.id = world.light();
    on.st = ThenItem::kOn;
    lights->items.push_back(on);
    // 90'000 ms is 1 min 30 s. The delay belongs to the whole group of items and not to the single
    // item.
    lights->delay = 90'000;
    program->thenList.push_back(std::move(lights));
    auto scene = std::make_unique<ThenScenario>();
    // Takes the first scene of the building, so a test that wants a real one must put it there
    // before calling this function. Without any scene the id stays empty rather than reading past
    // the end of the list.
    scene->id = world.building().scenarios.empty() ? "" : world.building().scenarios[0]->id;
    program->thenList.push_back(std::move(scene));
    program->repeat.mode = Repeat::kAfterTimeout;
    // Seconds here: 90 is the same 1 min 30 s that the action's delay above writes as 90'000.
    program->repeat.timeout = 90;
    program->repeat.repeatType = ScenarioRepeatType::WeekDays;
    // One bit for each weekday, with Monday in bit 0: bit 0 is Monday and bit 5 is Saturday.
    program->repeat.days = 0b0100001;
    return program;
}

// Every line a wrapping label under `root` holds is shown: it is as tall as its lines.
void expectLinesWhole(QWidget* root) {
    // findChildren searches the whole tree below `root`, so labels nested in rows and sections are
    // checked too. Hidden labels are skipped, since their size need not be settled, and so are
    // labels that do not wrap.
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisible() && label->wordWrap()) {
            // heightForWidth gives the height the wrapped text needs at the width the label really
            // got. The check does not abort, so one run reports every label that is cut.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << "lines cut: " << label->text().toStdString();
        }
    }
}

// Builds the dialog from four programs, one for each state from 0 to 3, and compares its rows with
// the programs behind them. Each theme is a separate shot, with the colours passed to the build
// callback.
TEST(ProgramScreens, TheListShowsEachProgramByIdWithItsStateInBothThemes) {
    ProgramScreensWorld world;
    auto& programs = world.building().smartScenarios;
    // The ids are given as 100, 20, 3, 45, which is also their order as text. Only a list that
    // sorts them as numbers gives the 3, 20, 45, 100 expected below, so neither insertion order
    // nor text order can pass.
    programs = {listedProgram("100", "Garden watering at night", 0),
                listedProgram("20", "Evening lights", 1), listedProgram("3", "Morning", 2),
                listedProgram("45", "Holidays", 3)};
    test::ScreenshotGallery::shootDialogThemes(
        "program-list", kProgramScreen,
        [&](const AppLocalizations& texts, const ThemeColors& colors, QWidget* window) {
            // Language and colours go into the world first, because the dialog is constructed from
            // the world's context on the next lines.
            world.speak(texts);
            world.colors = colors;
            DialogRoute::open(window, new SmartScenarioDialog(world.buildingPtr(), world.context));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.programs()));
            auto* list = qobject_cast<SmartScenarioDialog*>(shown);
            ASSERT_TRUE(list);
            // Stops here on a wrong count, since rows 0 and 1 are read by index further down.
            ASSERT_EQ(list->rows().size(), 4u);
            std::vector<std::string> order;
            for (const auto& row : list->rows()) {
                order.push_back(row.program->id);
                test::expectShows(shown, QString::fromStdString(row.program->name));
                test::expectShows(shown, row.program->statusString(texts));
                // Any state other than 0 shows the switch on: "Evening lights" (1), "Morning" (2)
                // and "Holidays" (3) are checked, and "Garden watering at night" (0) is not.
                EXPECT_EQ(row.enable->isChecked(), row.program->active != 0);
                // The row reads from its timer to its delete button.
                test::expectBefore(row.enable, row.remove, texts);
            }
            EXPECT_EQ(order, (std::vector<std::string>{"3", "20", "45", "100"}));
            // The order of rows() alone would not prove what is seen, so the first row must also
            // lie above the second on the screen.
            EXPECT_LT(list->rows()[0].open->y(), list->rows()[1].open->y());
            // Passing the texts makes "before" follow the reading direction: further left in
            // English, further right in Persian and Arabic.
            test::expectBefore(list->backupButton(), list->addButton(), texts);
            expectLinesWhole(shown);
            test::expectReadable(shown);
        });
}

// Shows one filled program twice, first for viewing and then for editing. Many buttons do not
// exist at all outside edit mode, so the checks compare pointers with null rather than ask for
// visibility.
TEST(ProgramScreens, TheEditorShowsEverySectionAndInEditModeItsButtons) {
    ProgramScreensWorld world;
    auto scene = std::make_shared<Scenario>();
    scene->id = "332707";
    scene->name = "Dinner";
    // Must come before filledProgram, which takes the id of its scene action from the first scene
    // of the building.
    world.building().scenarios = {scene};
    // One program serves both modes and every language, so nothing in the callbacks may change it.
    const auto program = filledProgram(world);
    for (const bool edit : {false, true}) {
        test::ScreenshotGallery::shootDialog(
            edit ? "program-editor-edit" : "program-editor", kProgramScreen,
            [&](const AppLocalizations& texts, QWidget* window) {
                world.speak(texts);
                auto* editor =
                    new SmartScenarioViewDialog(program, world.buildingPtr(), world.context);
                DialogRoute::open(window, editor);
                // Edit mode is entered as a user would do it, by clicking the button once the
                // dialog is open. The rows are therefore read only in the check, after the switch.
                if (edit) editor->editButton()->click();
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                auto* editor = qobject_cast<SmartScenarioViewDialog*>(shown);
                ASSERT_TRUE(editor);
                test::expectMirrored(shown, texts);
                // The name is the user's own text, so it is the same in all three languages.
                EXPECT_EQ(editor->header()->title()->text(), "Evening lights");
                // The counts come from filledProgram: two triggers, one condition and two actions.
                // They are asserted because rows are read by index below.
                ASSERT_EQ(editor->triggerRows().size(), 2u);
                ASSERT_EQ(editor->conditionRows().size(), 1u);
                ASSERT_EQ(editor->thenRows().size(), 2u);
                // The three sections keep their rows in lists of one type, so a single loop can
                // walk them through pointers without copying.
                for (const auto* rows :
                     {&editor->triggerRows(), &editor->conditionRows(), &editor->thenRows()})
                    for (const auto& row : *rows) {
                        EXPECT_FALSE(row.text->text().isEmpty());
                        // The remove button must exist exactly when editing; while viewing, the
                        // pointer is null.
                        EXPECT_EQ(row.remove != nullptr, edit);
                    }
                // The delayed action says so first; the other has no delay to clear.
                const QString after = uiText(program->thenList[0]->generateDelayString(texts));
                // The sentence must begin with the delay, here the one for 90'000 ms. The delay
                // text is trimmed so that blanks around it do not decide the result.
                EXPECT_TRUE(editor->thenRows()[0].text->text().startsWith(after.trimmed()));
                // The button that clears the delay needs two things, edit mode and a delay. The
                // scene action on the next line has no delay and so lacks the button in both
                // modes.
                EXPECT_EQ(editor->thenRows()[0].timerOff != nullptr, edit);
                EXPECT_EQ(editor->thenRows()[1].timerOff, nullptr);
                test::expectShows(shown, program->repeat.repeatInDayString(texts));
                expectLinesWhole(shown);
                if (edit) {
                    // The status label exists only while viewing; the branch below expects its
                    // text there.
                    EXPECT_EQ(editor->statusLabel(), nullptr);
                    // The pointer is tested before isVisible is called on it, so a missing button
                    // fails the test instead of crashing it.
                    for (QPushButton* add : {editor->addTriggerButton(),
                                             editor->addConditionButton(), editor->addThenButton()})
                        ASSERT_TRUE(add && add->isVisible());
                    test::expectShows(shown, editor->renameButton()->text());
                    // Together with the two checks after it, this fixes the order of an action row
                    // in reading direction: the text at the leading edge, then the button clearing
                    // the delay, the timer and the remove button.
                    test::expectBefore(editor->thenRows()[0].timerOff, editor->thenRows()[0].timer,
                                       texts);
                    test::expectBefore(editor->thenRows()[0].timer, editor->thenRows()[0].remove,
                                       texts);
                    test::expectLeading(shown, editor->thenRows()[0].text, texts);
                } else {
                    test::expectShows(shown, program->statusString(texts));
                    // The program was made with state 1, which the switch shows as on.
                    EXPECT_TRUE(editor->stateSwitch()->isChecked());
                    EXPECT_EQ(editor->addTriggerButton(), nullptr);
                }
                test::expectReadable(shown);
            });
    }
}

// Checks the two uses of the condition picker first and then the action picker. All of them are
// read through their common base ProgramSelectorDialog.
TEST(ProgramScreens, ThePickersTitleAndTiles) {
    ProgramScreensWorld world;
    for (const bool trigger : {true, false}) {
        test::ScreenshotGallery::shootDialog(
            trigger ? "program-trigger-picker" : "program-condition-picker", kProgramScreen,
            [&](const AppLocalizations& texts, QWidget* window) {
                world.speak(texts);
                // One dialog class serves both purposes. `trigger` selects between them and shows
                // in the first word of the title, "If" for a trigger and "and" for a condition.
                DialogRoute::open(window, new ConditionSelectorDialog(world.building(), trigger, {},
                                                                      world.context));
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                auto* picker = qobject_cast<ProgramSelectorDialog*>(shown);
                ASSERT_TRUE(picker);
                // No title is passed here, because only its first word is fixed by this test; the
                // check below looks at that.
                test::expectHeader(shown, texts);
                const QString title = picker->header()->title()->text();
                // The added space makes the match end at a word boundary, so a longer word that
                // merely begins with "If" does not pass.
                EXPECT_TRUE(title.startsWith(textIn(texts.language(), trigger ? "اگر" : "و",
                                                    trigger ? "If" : "and", trigger ? "إذا" : "و") +
                                             QLatin1Char(' ')))
                    << title.toStdString();
                // Tiles are looked up by the kind's name, which is the same in every language; the
                // label shown for it is translated and checked separately.
                ASSERT_NE(picker->tileOf("TimeCondition"), nullptr);
                test::expectShows(shown, textIn(texts.language(), "زمان", "Time", "الوقت"));
                // The first tile stands where a line starts.
                test::expectLeading(shown, picker->tiles().front(), texts);
                test::expectReadable(shown);
            });
    }
    test::ScreenshotGallery::shootDialog(
        "program-action-picker", kProgramScreen,
        [&](const AppLocalizations& texts, QWidget* window) {
            world.speak(texts);
            DialogRoute::open(window, new ThenSelectorDialog(world.building(), {}, world.context));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            auto* picker = qobject_cast<ProgramSelectorDialog*>(shown);
            ASSERT_TRUE(picker);
            test::expectHeader(shown, texts,
                               textIn(texts.language(), "سپس یکی از دستورات زیر را اجرا کن",
                                      "Then execute one of the following commands",
                                      "ثم نفذ أحد الأوامر التالية"));
            // Only the kinds that have a dialog are offered.
            for (QPushButton* tile : picker->tiles())
                EXPECT_TRUE(hasThenDialog(tile->accessibleName().toStdString()));
        });
}

// Uses two programs on both tabs, which gives four shots. One has time ranges and repeats daily,
// the other has no range and repeats on listed dates.
TEST(ProgramScreens, TheRepeatDialogsTabs) {
    ProgramScreensWorld world;
    const auto program = filledProgram(world);
    // Replaces the weekday repeat from filledProgram. The mode within the day stays kAfterTimeout,
    // which is why both shots of the first tab expect the same radio button.
    program->repeat.repeatType = ScenarioRepeatType::Daily;
    program->repeat.everySomeDays = 3;
    // 2023-03-25 at noon.
    program->repeat.startTime = QDateTime(QDate(2023, 3, 25), QTime(12, 0)).toMSecsSinceEpoch();
    program->repeat.interval = 3605;
    // A second, separate program: changing the first one would also change its shots, since the
    // table below holds shared pointers.
    const auto without = filledProgram(world);
    // filledProgram gives a range to its trigger and to its time condition alike, so both are
    // turned off before hasRangeTimeCondition is expected to be false.
    static_cast<TimeCondition&>(*without->triggers[0]).between = false;
    static_cast<TimeCondition&>(*without->conditions[0]).between = false;
    without->repeat.repeatType = ScenarioRepeatType::DateList;
    without->repeat.dateList = {84, 1, 79};
    // One picture: its name in the gallery, the program shown and the tab to open, 0 for the
    // repeat during the day and 1 for the intervals.
    struct RepeatShot {
        const char* name;
        std::shared_ptr<SmartScenario> program;
        int tab;
    };
    for (const RepeatShot& shot : {RepeatShot{"program-repeat-in-day", program, 0},
                                   RepeatShot{"program-repeat-in-day-no-range", without, 0},
                                   RepeatShot{"program-repeat-daily", program, 1},
                                   RepeatShot{"program-repeat-dates", without, 1}}) {
        test::ScreenshotGallery::shootDialog(
            shot.name, kProgramScreen,
            [&](const AppLocalizations& texts, QWidget* window) {
                world.speak(texts);
                auto* dialog = new RepeatDialog(shot.program, {}, world.context);
                DialogRoute::open(window, dialog);
                // The tab is chosen after opening, and the check confirms that the dialog is still
                // on it when the picture is taken.
                dialog->tabs()->setCurrentIndex(shot.tab);
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                auto* dialog = qobject_cast<RepeatDialog*>(shown);
                ASSERT_TRUE(dialog);
                const Language language = texts.language();
                test::expectHeader(shown, texts,
                                   textIn(language, "نوع تکرار", "Repeat type", "نوع التكرار"));
                EXPECT_TRUE(dialog->doneButton()->isVisible());
                EXPECT_EQ(dialog->tabs()->currentIndex(), shot.tab);
                EXPECT_EQ(dialog->tabs()->tabText(0),
                          textIn(language, "تکرار در طول روز", "Repeat during the day",
                                 "التكرار خلال اليوم"));
                EXPECT_EQ(dialog->tabs()->tabText(1),
                          textIn(language, "فواصل تکرار", "Repeat intervals", "فترات التكرار"));
                const Repeat& repeat = shot.program->repeat;
                if (shot.tab == 0) {
                    RepeatInDayTab* tab = dialog->inDayTab();
                    const bool range = shot.program->hasRangeTimeCondition();
                    // Button 1 stands for kAfterTimeout, the mode filledProgram sets for both
                    // programs.
                    EXPECT_TRUE(tab->modeButton(1)->isChecked());
                    // Mode 3 can be chosen only when the program has a time range. Without one the
                    // button is disabled and the note explaining it takes its place as the visible
                    // hint.
                    EXPECT_EQ(tab->modeButton(3)->isEnabled(), range);
                    EXPECT_EQ(tab->periodicInfo()->isVisible(), !range);
                    test::expectShows(shown, tab->timeoutButton()->text());
                    test::expectShows(shown, tab->intervalButton()->text());
                    test::expectShows(shown, tab->modeButton(0)->text());
                    test::expectShows(shown, tab->modeButton(2)->text());
                    // The sentence of mode 1 reads from its radio button through its duration.
                    test::expectBefore(tab->modeButton(1), tab->timeoutButton(), texts);
                } else {
                    RepeatCustomTab* tab = dialog->customTab();
                    // The box's index and the section's index are both the numeric value of
                    // repeatType, so the entries and sections must keep the order of that enum.
                    EXPECT_EQ(tab->typeBox()->currentIndex(), int(repeat.repeatType));
                    EXPECT_TRUE(tab->section(int(repeat.repeatType))->isVisible());
                    if (repeat.repeatType == ScenarioRepeatType::Daily) {
                        // The stored value is 3 and the text carries a 2: the number shown is one
                        // less than everySomeDays.
                        EXPECT_EQ(tab->everyBox()->currentText(),
                                  textIn(language, "هر ", "Every ", "كل ") + "2" +
                                      textIn(language, " روز در میان", " days", " أيام"));
                        // Saturday 5 Farvardin 1402.
                        EXPECT_EQ(tab->startButton()->text(), "شنبه 5 فروردین 1402");
                        test::expectShows(shown, tab->startButton()->text());
                    } else {
                        // One delete button for each date; dateList has three entries.
                        EXPECT_EQ(tab->dateDeleteButtons().size(), 3);
                        test::expectShows(shown, tab->addDateButton()->text());
                        // 25 March, 1 January and 19 March of the test clock's year.
                        for (const std::int64_t day : repeat.dateList)
                            test::expectShows(shown, persianDayAndMonth(day, tab->today()));
                    }
                }
                // Without a range the periodic row is shown disabled, dimmed as such.
                if (shot.program->hasRangeTimeCondition()) test::expectReadable(shown);
            });
    }
}

// Opens the picker on 25 March 2023 with limits that are the first and last day of the Persian
// year 1402, and checks which Persian day its wheels show.
TEST(ProgramScreens, ThePersianDatePicker) {
    ProgramScreensWorld world;
    test::ScreenshotGallery::shootDialog(
        "program-date-picker", kProgramScreen,
        [&](const AppLocalizations& texts, QWidget* window) {
            world.speak(texts);
            // This picker is opened through openDialog and not through DialogRoute::open, so the
            // check searches for it among the children of what is shown instead of casting that
            // directly.
            openDialog(window,
                       new PersianDatePickerDialog(QDate(2023, 3, 25), QDate(2023, 3, 21),
                                                   QDate(2024, 3, 19), {}, texts.language()),
                       world.colors);
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            // The form and its wheels have no meta-object of their own: found by their class.
            PersianDatePickerDialog* picker = nullptr;
            NumberWheel* day = nullptr;
            LabelRoller* month = nullptr;
            // dynamic_cast works where qobject_cast would need a meta-object. Each pointer is set
            // once, so the first match of each class is kept.
            for (QWidget* child : shown->findChildren<QWidget*>()) {
                if (!picker) picker = dynamic_cast<PersianDatePickerDialog*>(child);
                if (!day) day = dynamic_cast<NumberWheel*>(child);
                if (!month) month = dynamic_cast<LabelRoller*>(child);
            }
            ASSERT_TRUE(picker && day && month);
            test::expectShows(shown, QStringLiteral("1402"));
            test::expectShows(shown, picker->okButton()->text());
            test::expectShows(
                shown, textIn(texts.language(), "انتخاب تاریخ", "Select date", "اختر التاريخ"));
            // 5 Farvardin: the Persian month's name in every language.
            EXPECT_EQ(month->current(), "فروردین");
            // The year 1402 begins on 21 March 2023, so 25 March is four days later, the 5th.
            EXPECT_EQ(day->value(), 5);
        });
}

// Both dialogs work on the same range trigger, from 30 minutes before sunset to 22:15. The first
// shot shows the whole range, the next two the picker for either end.
TEST(ProgramScreens, TheTimeConditionDialogAndItsEndPicker) {
    ProgramScreensWorld world;
    // The clock time of a sunset depends on the place, so the building has a location before any
    // dialog opens.
    world.building().location = GeoPoint{35.7, 51.4};
    const auto program = filledProgram(world);
    // A reference into the program, which therefore has to stay alive as long as the dialogs of
    // this test. The cast holds because filledProgram puts the range first.
    auto& range = static_cast<TimeCondition&>(*program->triggers[0]);
    test::ScreenshotGallery::shootDialog(
        "program-time-condition", kProgramScreen,
        [&](const AppLocalizations& texts, QWidget* window) {
            world.speak(texts);
            DialogRoute::open(window, new TimeConditionDialog(
                                          range, {world.context, world.buildingPtr(), true, {}}));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            auto* dialog = qobject_cast<TimeConditionDialog*>(shown);
            ASSERT_TRUE(dialog);
            const Language language = texts.language();
            test::expectHeader(shown, texts, textIn(language, "زمان", "Time", "الوقت"));
            EXPECT_TRUE(dialog->doneButton()->isVisible());
            // Section 1 is the start of the range and section 2 its end; the picker below takes
            // the same numbers.
            test::expectShows(shown, uiText(range.sectionString(1, texts)).trimmed());
            test::expectShows(shown, uiText(range.sectionString(2, texts)).trimmed());
            test::expectShows(shown, textIn(language, "از", "from", "من"));
            test::expectShows(shown, textIn(language, "تا", "to", "إلى"));
            // On because filledProgram sets `between`, which is what makes the condition a range
            // with two ends.
            EXPECT_TRUE(dialog->rangeSwitch()->isChecked());
            // "from" is the first half, where a line starts.
            test::expectBefore(dialog->fromButton(), dialog->toButton(), texts);
            test::expectReadable(shown);
        });
    // The two ends cover the two kinds of time: section 1 is a special time with an offset,
    // section 2 a clock time.
    for (const int section : {1, 2}) {
        test::ScreenshotGallery::shootDialog(
            section == 1 ? "program-time-end-special" : "program-time-end-clock", kProgramScreen,
            [&](const AppLocalizations& texts, QWidget* window) {
                world.speak(texts);
                DialogRoute::open(window,
                                  new TimeConditionPickerDialog(range, world.buildingPtr(), section,
                                                                {}, world.context));
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                auto* picker = qobject_cast<TimeConditionPickerDialog*>(shown);
                ASSERT_TRUE(picker);
                test::expectHeader(shown, texts, uiText(texts.selectTime()));
                EXPECT_TRUE(picker->doneButton()->isVisible());
                test::expectShows(shown, picker->clockButton()->text());
                test::expectShows(shown, picker->specialButton()->text());
                if (section == 1) {
                    // 30 minutes before sunset.
                    EXPECT_TRUE(picker->specialButton()->isChecked());
                    // The controls are reached through pointers, so both are asserted before their
                    // values are read.
                    ASSERT_TRUE(picker->offsetWheel() && picker->specialRoller());
                    // The stored -30 is split in two: the wheel holds the amount without its sign,
                    // 30, and the roller checked next holds the direction, where index 2 means
                    // before.
                    EXPECT_EQ(picker->offsetWheel()->value(), 30);
                    EXPECT_EQ(picker->offsetRoller()->index(), 2);
                    EXPECT_EQ(picker->specialRoller()->index(), 3);
                    test::expectShows(shown, uiText(texts.minute()));
                } else {
                    // 22:15: the hour reads first, on the left, in every language.
                    EXPECT_TRUE(picker->clockButton()->isChecked());
                    ASSERT_TRUE(picker->hourWheel() && picker->minuteWheel());
                    // The end is stored as 1335 minutes: 1335 / 60 gives hour 22, and the
                    // remainder gives minute 15.
                    EXPECT_EQ(picker->hourWheel()->value(), 22);
                    EXPECT_EQ(picker->minuteWheel()->value(), 15);
                    // Both positions are mapped to the shown widget, since the wheels' own x
                    // values may refer to different parents. Plain x is compared instead of
                    // expectBefore because this order must not mirror in Persian and Arabic.
                    EXPECT_LT(picker->hourWheel()->mapTo(shown, QPoint()).x(),
                              picker->minuteWheel()->mapTo(shown, QPoint()).x());
                }
                test::expectReadable(shown);
            });
    }
}

// Shoots the control alone, without a dialog, once with no time and once with one, and checks that
// the box and the sentence agree with ksTime.
TEST(ProgramScreens, TheNotChangedWithinControlSetAndUnset) {
    ProgramScreensWorld world;
    // Milliseconds: 0 means no time is set, and 61'500 is 1 min 1.5 s, a value with minutes,
    // seconds and a fraction.
    for (const std::int64_t held : {0, 61'500}) {
        // Lives outside the callbacks because both need it: the control is built from it, and the
        // check generates the expected sentence from it.
        ItemCondition condition;
        condition.ksTime = held;
        test::ScreenshotGallery::shoot(
            held ? "program-not-changed-set" : "program-not-changed-unset", QSize(450, 90),
            [&](const AppLocalizations& texts) -> QWidget* {
                world.speak(texts);
                auto* page = new QWidget;
                auto* control = new NotChangeInCertainTimeWidget(condition, true, world.context);
                // The page becomes the owner, so deleting the page deletes the control as well.
                control->setParent(page);
                // Leaves a margin of 10 on every side of the 450 by 90 picture: 10 + 430 + 10
                // across and 10 + 70 + 10 down.
                control->setGeometry(10, 10, 430, 70);
                return page;
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                auto* control = shown->findChild<NotChangeInCertainTimeWidget*>();
                ASSERT_TRUE(control);
                EXPECT_EQ(control->box()->isChecked(), held > 0);
                const QString sentence = control->sentence()->text().trimmed();
                // With a time set the sentence is the one the condition generates; at 0 it is a
                // fixed text that speaks of the specified time without naming one.
                if (held)
                    EXPECT_EQ(sentence, uiText(condition.generateKSTimeString(texts)).trimmed());
                else
                    EXPECT_EQ(sentence,
                              textIn(texts.language(), "و در مدت زمان مشخص شده تغییر وضعیت ندهد",
                                     "and does not change the status within the specified time",
                                     "ولا تتغير حالته خلال المدة المحددة"));
                test::expectShows(shown, sentence);
                test::expectBefore(control->box(), control->sentence(), texts);
                expectLinesWhole(shown);
                test::expectReadable(shown);
            });
    }
}

} // namespace
} // namespace halvoro
