// A switched light's tile, its tap and long press, its dialog for one light and for a group,
// and the schedule editor: driven through their widgets, with what reaches the boards and what
// shows.
#include "ShownDialogs.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/layout/ItemGroup.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/swl/ScheduleEditor.h"
#include "ui/items/swl/ScheduleView.h"
#include "ui/items/swl/SwlDialog.h"
#include "ui/items/swl/SwlPresenter.h"
#include "ui/items/swl/SwlView.h"
#include "ui/items/swl/WeekView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/TwoButtonsDialog.h"
#include "ui/toolkit/pickers/LabelRoller.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/uikit/AnimationClock.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace halvoro {
namespace {

// The group's id and the ids of the two added lights; the first light keeps the id it has in the
// shared records.
constexpr std::int64_t kSwlGroup = 70;
constexpr std::int64_t kSwlSecond = 5001, kSwlThird = 5002;
const std::int64_t kSwlFirst = test::itemIdOf(ItemTypes::swLight);

// The account of every kind with two more switched lights and a group of the three; the first
// light keeps schedules. `bare` keeps only the lights: no sensor, no key.
Json swlAccountItems(bool bare) {
    // The flag is set before the light's record is copied out, so the two added lights inherit it
    // along with everything else.
    Json items = test::itemRecordsOfEveryKind();
    for (Json& item : items)
        if (item["id"] == kSwlFirst) item["hasSchedule"] = true;
    Json light;
    for (const Json& item : items)
        if (item["id"] == kSwlFirst) light = item;
    // Must follow the copy above, since it replaces the whole list with that one light.
    if (bare) items = Json::array({light});
    for (const std::int64_t id : {kSwlSecond, kSwlThird}) {
        // A fresh copy for each id; only the id and the name differ from the first light.
        Json more = light;
        more["id"] = id;
        more["name"] = "Lamp " + std::to_string(id);
        items.push_back(more);
    }
    return items;
}

// Edits the account in place. The master is the second light while the first heads the member
// list, so a dialog that followed the first member instead of the master would show up in the
// tests.
void swlAddGroup(Json& account) {
    Json& building = account["buildings"][0];
    building["itemGroups"] = Json::array({Json{{"id", kSwlGroup},
                                               {"name", "Hall lamps"},
                                               {"region_id", 11},
                                               {"master_item_id", kSwlSecond}}});
    building["itemGroupItems"] = Json::array();
    // Each membership has an id of its own, 700 to 702, apart from the id of the light it points
    // to.
    int membership = 700;
    for (const std::int64_t id : {kSwlFirst, kSwlSecond, kSwlThird})
        building["itemGroupItems"].push_back(Json{{"id", membership++},
                                                  {"item_group_id", kSwlGroup},
                                                  {"item_id", id},
                                                  {"is_visible", 1}});
}

// One step as the boards carry it. With type 0 the minutes count from midnight, so 485 is 8:05;
// with type 4 and sign 1 they count back from sunset, so 15 is a quarter of an hour before it.
Json step(int type, int sign, int minutes, int sen, int key, int st) {
    return Json{{"sen", sen},         {"type", type}, {"sign", sign},
                {"minutes", minutes}, {"key", key},   {"st", st}};
}

// A two-step schedule as a board reports it, on Saturday (0x40) and Sunday (0x01). The given name
// stands second in the list, after "a", which is why the view calls it program 2.
Json fullSchedule(const char* name, bool isOn) {
    return Json{{"name", name},
                {"days", 0x41},
                {"hasNext", true},
                {"isOn", isOn},
                {"first", step(0, 0, 485, 1, 0, 1)},
                {"next", step(4, 1, 15, 0, 1, 0)},
                {"list", {"a", name}}};
}

// The screens' world with three lights and their group. The account is built and the group added
// to it before the base class takes them up, so the tests find both ready.
struct SwlWorld : test::ItemScreens {
    explicit SwlWorld(bool bare = false) : ItemScreens(swlAccountItems(bare), swlAddGroup) {}

    std::shared_ptr<Swl> light(std::int64_t id = kSwlFirst) { return item<Swl>(id); }
    std::shared_ptr<ItemGroup> group() { return items.building().itemGroups.at(0); }
    SwlDialog* openLight() {
        return open(new SwlDialog(SwlDialog::Lights::ofLight(light()), context));
    }
    // The schedule editor's first dialog, opened from the dialog's add button.
    ScheduleStateDialog* compose(SwlDialog* dialog) {
        // Needs a dialog with a programs page: a group's dialog has no add button, and the pointer
        // would be null. The result is null when the editor did not show in time.
        dialog->addProgram()->click();
        return test::waitForShown<ScheduleStateDialog>();
    }
};

TEST(SwlTile, PictureFollowsTheState) {
    SwlWorld world;
    SwlView view(*world.light());
    // State 2 is drawn lit as well; only 0 is dark.
    const std::pair<std::int64_t, ImagesList> cases[] = {
        {1, ImagesList::LampOn}, {0, ImagesList::LampOff}, {2, ImagesList::LampOn}};
    for (const auto& [st, picture] : cases) {
        // The view was made before the report, so the picture can only be right if the view
        // follows its light.
        world.light()->onUpdateItem(Json{{"st", st}});
        EXPECT_EQ(view.picture(), picture) << st;
    }
}

TEST(SwlTile, EachPictureIsReadOnceHoweverOftenTheLightSwitches) {
    SwlWorld world;
    SwlView view(*world.light());
    view.resize(64, 64);
    // Collects the renderers by address over ten reports, 0 and 1 in turn. A view that parsed its
    // picture again at each switch would gather more than two.
    std::set<QSvgRenderer*> read;
    for (int report = 0; report < 10; ++report) {
        const int st = report % 2;
        world.light()->onUpdateItem(Json{{"st", st}});
        // Grabbing paints the view, and painting is what makes it load the picture for the current
        // state.
        const QImage shown = view.grab().toImage();
        // A new view has no earlier picture to fall back on, so equal images prove that the kept
        // renderer shows the current state and not the last one.
        SwlView fresh(*world.light());
        fresh.resize(view.size());
        EXPECT_EQ(shown, fresh.grab().toImage()) << st;
        for (QSvgRenderer* picture : view.findChildren<QSvgRenderer*>())
            read.insert(picture);
    }
    // The lamp on and the lamp off, each parsed at its first paint and kept.
    EXPECT_EQ(read.size(), 2u);
}

TEST(SwlTile, TapTogglesAndLongPressAsksStateAndSchedulesThenOpensTheDialog) {
    SwlWorld world;
    const auto presenter = makeSwlPresenter(world.context);
    world.light()->onUpdateItem(Json{{"st", 1}});
    // Taking the packets empties the record of what was sent, so the next check sees the click
    // alone.
    world.packets();
    presenter->onClick(world.light(), &world.over.window);
    // The light was on, so the tap sends the opposite state, 0.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", kSwlFirst}, {"com", 2}, {"st", 0}}}));
    presenter->onLongClick(world.light(), &world.over.window);
    // The state is asked for first and the schedules second; the comparison holds the order too.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", kSwlFirst}, {"com", 7}},
                                                  Json{{"id", kSwlFirst}, {"com", 29}}}));
    EXPECT_NE(test::waitForShown<SwlDialog>(), nullptr);
}

TEST(SwlDialog, AGroupFollowsItsMasterAndHasNoPrograms) {
    SwlWorld world;
    const std::int64_t pir = test::itemIdOf(ItemTypes::pirSensor);
    // The master is on with its sensor link on, while the first light has the link off and the
    // third has no sensor at all. The three differ so that the packets below show whose record was
    // used for what.
    world.light(kSwlSecond)
        ->onUpdateItem(Json{{"st", 1}, {"sen", {{"id", pir}, {"st", 1}, {"timeout", 10000}}}});
    world.light(kSwlFirst)->onUpdateItem(
        Json{{"sen", {{"id", pir}, {"st", 0}, {"timeout", 10000}}}});
    auto* dialog =
        world.open(new SwlDialog(*SwlDialog::Lights::ofGroup(world.group()), world.context));
    EXPECT_EQ(dialog->title(), "Hall lamps");
    ASSERT_NE(dialog->pager(), nullptr);
    // The lights themselves carry the schedule flag, but the programs page is left out for a
    // group.
    EXPECT_EQ(dialog->pager()->stack()->count(), 2) << "sensor and key only";
    EXPECT_EQ(dialog->addProgram(), nullptr);

    // The master is on, so one click tells all three lights to go off, in member order, though
    // only the master had reported itself on.
    dialog->tile()->click();
    auto sent = world.packets();
    ASSERT_EQ(sent.size(), 3u);
    const std::int64_t ids[] = {kSwlFirst, kSwlSecond, kSwlThird};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sent[i], (Json{{"id", ids[i]}, {"com", 2}, {"st", 0}}));

    // The master's link is on: every light is told off, whatever its own link.
    dialog->rows()[0]->button()->click();
    sent = world.packets();
    ASSERT_EQ(sent.size(), 3u);
    for (const Json& packet : sent)
        EXPECT_EQ(packet["sen"]["st"], 0) << packet.dump();
    // The third light has no sensor, so its packet keeps id 0; only the link's state is taken from
    // the master.
    EXPECT_EQ(sent[2]["sen"]["id"], 0) << "each light's own record, the link as the master says";
}

TEST(SwlDialog, SensorKeyAndProgramsPagesAndNoneWithoutThem) {
    // An account without a sensor or a key leaves nothing to link, so both of those pages go and
    // only the programs page stays.
    SwlWorld bare(true);
    auto* plain = bare.open(new SwlDialog(SwlDialog::Lights::ofLight(bare.light()), bare.context));
    ASSERT_NE(plain->pager(), nullptr) << "the programs page alone";
    EXPECT_EQ(plain->pager()->stack()->count(), 1);
    EXPECT_TRUE(plain->showsSchedule()) << "its only page is the programs";

    SwlWorld world;
    auto* dialog = world.openLight();
    EXPECT_EQ(dialog->pager()->stack()->count(), 3);
    EXPECT_FALSE(dialog->showsSchedule());
    EXPECT_FALSE(dialog->rows()[1]->removeButton()->isVisible()) << "no sensor linked";
    // The dialog is already open, so the remove button has to appear through the light's update.
    world.light()->onUpdateItem(Json{{"sen", {{"id", 4}, {"st", 1}, {"timeout", 6000}}}});
    dialog->rows()[1]->removeButton()->click();
    // Removing a sensor sends id 0 and keeps the link's state and timeout as they were, 1 and
    // 6000.
    EXPECT_EQ(
        world.packets(),
        std::vector<Json>({Json{
            {"id", kSwlFirst}, {"com", 13}, {"sen", {{"id", 0}, {"st", 1}, {"timeout", 6000}}}}}));
}

TEST(SwlDialog, ProgramsPageListsFetchesAndDeletesAndTheScheduleViewFollowsIt) {
    SwlWorld world;
    auto* dialog = world.openLight();
    EXPECT_TRUE(dialog->programs().empty());
    // Only names arrive here, so the rows appear but no schedule is chosen yet.
    world.light()->onUpdateItem(Json{{"schedule", {{"list", {"a", "b"}}}}});
    ASSERT_EQ(dialog->programs().size(), 2u);
    // Rows are numbered from 1, so index 1 reads as program 2.
    EXPECT_EQ(dialog->programs()[1]->findChild<FittedLabel*>()->text(), "برنامه 2");

    PageDots* dots = dialog->pager()->dots();
    QTest::mouseClick(dots, Qt::LeftButton, {}, dots->dotRect(2).center());
    ASSERT_TRUE(dialog->showsSchedule());
    EXPECT_NE(dialog->scheduleView()->noneChosen(), nullptr);

    // Choosing a row only asks the board for that schedule by name; the view is filled by the
    // answer, which the test plays itself with the next update.
    dialog->programs()[1]->click();
    EXPECT_EQ(world.packets(),
              std::vector<Json>({Json{{"id", kSwlFirst}, {"name", "b"}, {"com", 26}}}));
    world.light()->onUpdateItem(Json{{"schedule", fullSchedule("b", true)}});
    ScheduleView* view = dialog->scheduleView();
    ASSERT_EQ(view->noneChosen(), nullptr);
    EXPECT_EQ(view->number()->text(), "برنامه 2");
    EXPECT_EQ(view->days()->days(), 0x41);
    ASSERT_EQ(view->steps().size(), 2u);
    // The text spells out the second step: 15 minutes before sunset, the light off, the sensor
    // inactive and the toggle key active.
    EXPECT_EQ(view->steps()[1]->text(),
              "15 دقیقه قبل از غروب آفتاب\nوضعیت : خاموش\nسنسور : غیر فعال\nکلید تبدیل : فعال");
    EXPECT_EQ(view->enabled()->position(), 0);

    // Segment 0 is enabled and segment 1 disabled. Turning a schedule off sends the whole record
    // again with isOn false, not just the changed field.
    view->enabled()->segment(1)->click();
    Json disabled = fullSchedule("b", false);
    disabled.erase("list");
    const auto sent = world.packets();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), (Json{{"id", kSwlFirst},
                                    {"com", 27},
                                    {"name", "b"},
                                    {"isOn", false},
                                    {"first", disabled["first"]},
                                    {"next", disabled["next"]},
                                    {"days", 0x41},
                                    {"hasNext", true}})
                                  .dump());
    // No board answers in this world, so the new value must have been set on the light by the
    // click itself.
    EXPECT_FALSE(world.light()->schedule->isOn) << "kept at once";

    // Deleting asks first; only "Ok" sends.
    dialog->deleteProgram(0)->click();
    auto* question = test::waitForShown<ConfirmationDialog>();
    ASSERT_NE(question, nullptr);
    test::buttonReading(question, "Cancel")->click();
    // The first question has to be gone before the second is opened, or the next wait could find
    // the old one and press its button.
    ASSERT_TRUE(test::waitUntil([] { return !test::shownWidget<ConfirmationDialog>(); }));
    EXPECT_TRUE(world.packets().empty());
    dialog->deleteProgram(0)->click();
    test::buttonReading(test::waitForShown<ConfirmationDialog>(), "Ok")->click();
    // Looks at the sent packets without taking them, so that packets() below still finds them.
    ASSERT_TRUE(test::waitUntil([&world] { return !world.items.app.sent.all.empty(); }));
    // The delete goes by the row, not by the schedule on view: row 0 is "a" while "b" is the one
    // shown.
    EXPECT_EQ(world.packets(),
              std::vector<Json>({Json{{"id", kSwlFirst}, {"name", "a"}, {"com", 28}}}));

    QTest::mouseClick(dots, Qt::LeftButton, {}, dots->dotRect(0).center());
    EXPECT_FALSE(dialog->showsSchedule());
}

TEST(ScheduleEditor, OneStepSavedUntouchedIsAClockStepAtMidnightOnNoDay) {
    SwlWorld world;
    auto* dialog = world.openLight();
    // Puts one name in use, so that the name made for the new schedule can be checked to differ
    // from it.
    world.light()->onUpdateItem(Json{{"schedule", {{"list", {"a"}}}}});
    auto* state = world.compose(dialog);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->header()->title()->text(), "زمان بندی swLight item");
    state->nextButton()->click();
    auto* time = test::waitForShown<ScheduleTimeDialog>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->header()->title()->text(), "زمان اول swLight item");
    EXPECT_EQ(time->summary(0)->text(), "") << "empty until a change";
    // Nothing was touched on the wheels or the days, so what is saved below are the editor's
    // starting values.
    time->nextButton()->click();
    auto* question = test::waitForShown<TwoButtonsDialog>();
    ASSERT_NE(question, nullptr);
    test::buttonReading(question, "ذخیره")->click();
    ASSERT_TRUE(test::waitUntil([&world] { return !world.items.app.sent.all.empty(); }));
    const auto sent = world.packets();
    ASSERT_EQ(sent.size(), 1u);
    Json saved = sent[0];
    // The editor makes the name up, so the test checks its form, digits only and at least six of
    // them, and removes it before comparing the rest.
    const std::string name = saved["name"];
    EXPECT_NE(name, "a");
    EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
    EXPECT_GE(name.size(), 6u);
    saved.erase("name");
    // A new schedule starts enabled. With one step the second is still sent, all zeros, and
    // hasNext tells that it does not count.
    EXPECT_EQ(saved.dump(), (Json{{"id", kSwlFirst},
                                  {"com", 27},
                                  {"isOn", true},
                                  {"first", step(0, 0, 0, 0, 0, 0)},
                                  {"next", step(0, 0, 0, 0, 0, 0)},
                                  {"days", 0},
                                  {"hasNext", false}})
                                .dump());
    // Saving also closes the editor.
    EXPECT_TRUE(test::waitUntil([] { return !test::shownWidget<ScheduleTimeDialog>(); }));
}

TEST(ScheduleEditor, TwoStepsByClockAndBeforeSunsetThroughTheWheels) {
    SwlWorld world;
    auto* state = world.compose(world.openLight());
    ASSERT_NE(state, nullptr);
    // The switches stand for the output, the sensor and the key, in that order. Setting the first
    // two gives st 1 and sen 1 in the first step, with key left at 0.
    state->switchOf(0)->segment(1)->click();
    EXPECT_EQ(state->lamp()->picture(), ImagesList::LampOn);
    state->switchOf(1)->segment(1)->click();
    state->nextButton()->click();

    auto* time = test::waitForShown<ScheduleTimeDialog>();
    ASSERT_NE(time, nullptr);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(time->hourWheel(), Qt::Key_Down);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(time->minuteWheel(), Qt::Key_Down);
    // The minutes are padded to two digits and the hour is not.
    EXPECT_EQ(time->summary(0)->text(), "7:05");
    time->days()->tap(0); // Saturday
    time->days()->tap(1); // Sunday
    time->nextButton()->click();
    // The other answer to the question: it keeps the first step and opens the editor again for the
    // second.
    test::buttonReading(test::waitForShown<TwoButtonsDialog>(), "Continue")->click();

    state = test::waitForShown<ScheduleStateDialog>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->header()->title()->text(), "حالت دوم swLight item");
    // Only the key is switched here, and the packet has st 0 and sen 0, so the second step does
    // not start from the first one's choices.
    state->switchOf(2)->segment(1)->click();
    state->nextButton()->click();
    time = nullptr;
    // The first step's time dialog is of the same class and may still be showing, so the title has
    // to tell the two apart.
    ASSERT_TRUE(test::waitUntil([&time] {
        time = test::shownWidget<ScheduleTimeDialog>();
        return time && time->header()->title()->text() == "زمان دوم swLight item";
    }));
    EXPECT_EQ(time->days()->days(), 0x41) << "the first step's days";
    // The days belong to the whole schedule and are chosen at the first step; this tap on a fourth
    // day must change nothing.
    time->days()->tap(3);
    EXPECT_EQ(time->days()->days(), 0x41) << "not editable at the second step";

    PageDots* dots = time->pager()->dots();
    QTest::mouseClick(dots, Qt::LeftButton, {}, dots->dotRect(1).center());
    // Moving to the second page is itself the choice of a special moment, kind 1, before any
    // roller is touched.
    EXPECT_EQ(time->choice().kind, 1);
    EXPECT_FALSE(time->offsetPart()->isVisible()) << "at the moment: no offset";
    // The roller stands on its first entry, so one Up wraps round to the last, the evening call to
    // prayer, and the next Up reaches sunset.
    QTest::keyClick(time->specialRoller(), Qt::Key_Up);
    EXPECT_EQ(time->specialRoller()->current(), "اذان مغرب") << "the roller has no end";
    QTest::keyClick(time->specialRoller(), Qt::Key_Up);
    // One step down turns the sign from 0, at the moment, to 1, before it; only then is there an
    // offset to show.
    QTest::keyClick(time->signRoller(), Qt::Key_Down);
    EXPECT_TRUE(time->offsetPart()->isVisible());
    // The offset wheel starts at 1, so 14 presses give 15 minutes.
    for (int i = 0; i < 14; ++i)
        QTest::keyClick(time->offsetWheel(), Qt::Key_Down);
    EXPECT_EQ(test::withoutMarks(time->summary(1)->text()), "15 دقیقه قبل از غروب آفتاب  ");
    // The second step is the last, so this saves without asking again.
    time->nextButton()->click();

    ASSERT_TRUE(test::waitUntil([&world] { return !world.items.app.sent.all.empty(); }));
    const auto sent = world.packets();
    ASSERT_EQ(sent.size(), 1u);
    // 7:05 is 7 * 60 + 5 = 425 minutes after midnight.
    EXPECT_EQ(sent[0]["first"], step(0, 0, 7 * 60 + 5, 1, 0, 1));
    EXPECT_EQ(sent[0]["next"], step(4, 1, 15, 0, 1, 0));
    EXPECT_EQ(sent[0]["days"], 0x41);
    EXPECT_EQ(sent[0]["hasNext"], true);
}

TEST(ScheduleEditor, BackToTheClockPageMakesAClockStepAndCancelSendsNothing) {
    SwlWorld world;
    auto* state = world.compose(world.openLight());
    state->nextButton()->click();
    auto* time = test::waitForShown<ScheduleTimeDialog>();
    ASSERT_NE(time, nullptr);
    PageDots* dots = time->pager()->dots();
    QTest::mouseClick(dots, Qt::LeftButton, {}, dots->dotRect(1).center());
    // The summary stays empty until something changes, so the sign is moved and moved back: the
    // choice is the starting one again, but its text is now written.
    QTest::keyClick(time->signRoller(), Qt::Key_Down);
    QTest::keyClick(time->signRoller(), Qt::Key_Up);
    EXPECT_EQ(time->summary(1)->text(), "هنگام اذان صبح ");
    // Returning to the first page makes the choice a clock time again, whatever was set on the
    // page of special moments.
    QTest::mouseClick(dots, Qt::LeftButton, {}, dots->dotRect(0).center());
    EXPECT_EQ(time->choice().kind, 0);
    EXPECT_EQ(time->summary(0)->text(), "0:00");
    Schedule written(std::string("x"));
    time->choice().writeTo(written, ScheduleStep::One);
    EXPECT_EQ(written.first.type, 0);

    time->cancelButton()->click();
    EXPECT_TRUE(test::waitUntil([] { return !test::shownWidget<ScheduleTimeDialog>(); }));
    // Lets pending work run first, so that a packet sent late would still be caught by the check
    // below.
    test::runPending();
    EXPECT_TRUE(world.packets().empty());
}

TEST(ScheduleEditor, AtTheMomentTheOffsetStillGoesAsMinutes) {
    // A special moment n is written as type n + 1: 1, sunrise, becomes 2, and 2, the noon call,
    // becomes 3. With sign 0 the offset is left out of the text but still written as minutes. The
    // clock case turns 23:59 into 23 * 60 + 59 = 1439 and ignores its leftover sign.
    const struct {
        ScheduleTimeChoice choice;
        ScheduleProgram written;
        const char* summary;
    } cases[] = {
        {{.kind = 1, .special = 1, .sign = 0, .offset = 1},
         {.type = 2, .sign = 0, .minutes = 1},
         "هنگام طلوع آفتاب "},
        {{.kind = 1, .special = 2, .sign = 2, .offset = 120},
         {.type = 3, .sign = 2, .minutes = 120},
         "120 دقیقه بعد از اذان ظهر "},
        {{.kind = 0, .hour = 23, .minute = 59, .sign = 2}, {.type = 0, .minutes = 1439}, "23:59"},
    };
    for (const auto& c : cases) {
        Schedule schedule(std::string("x"));
        // Writes to the second step, so the result is read from next and the days must stay
        // untouched.
        c.choice.writeTo(schedule, ScheduleStep::Two);
        EXPECT_EQ(schedule.next, c.written) << c.summary;
        EXPECT_EQ(test::withoutMarks(c.choice.summary()), QString::fromUtf8(c.summary));
        EXPECT_EQ(schedule.days, 0) << "days only at step one";
    }
}

TEST(SwlScreens, Screenshots) {
    SwlWorld world;
    const std::int64_t pir = test::itemIdOf(ItemTypes::pirSensor);
    // One update gives the light everything its pages can show: lit, linked to a key and a sensor,
    // and with an enabled schedule chosen.
    world.light()->onUpdateItem(Json{{"st", 1},
                                     {"keyId", test::itemIdOf(ItemTypes::key)},
                                     {"sen", {{"id", pir}, {"st", 1}, {"timeout", 75000}}},
                                     {"schedule", fullSchedule("b", true)}});
    test::ScreenshotGallery::shootDialog(
        "swl-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            // The world's language is set before the dialog is built, here and in the callbacks
            // below, so each shot is made in the language it is taken for.
            world.language = texts.language();
            DialogRoute::open(
                window, new SwlDialog(SwlDialog::Lights::ofLight(world.light()), world.context));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectShows(
                shown, textIn(texts.language(), "وضعیت سنسور", "Sensor status", "حالة المستشعر"));
        });
    test::ScreenshotGallery::shootDialog(
        "swl-dialog-programs", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            auto* dialog = new SwlDialog(SwlDialog::Lights::ofLight(world.light()), world.context);
            DialogRoute::open(window, dialog);
            // Page 2 holds the programs; the page is turned after the dialog is opened.
            dialog->pager()->setCurrentPage(2);
        },
        [](QWidget* shown, const AppLocalizations&) {
            // These texts are expected in Persian whatever language the shot is in.
            test::expectShows(shown, QStringLiteral("افزودن برنامه"));
            test::expectShows(shown, QStringLiteral("تکرار"));
            test::expectShows(shown, QStringLiteral("غیر فعال"));
        });
    test::ScreenshotGallery::shootDialog(
        "swl-group-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            DialogRoute::open(
                window, new SwlDialog(*SwlDialog::Lights::ofGroup(world.group()), world.context));
        },
        [](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("Hall lamps"));
        });
    // Builds a new schedule at each call, so an edit in one shot cannot show in the next. It reads
    // the world's language when called, so that must be set first. The save callback is empty, as
    // no shot saves.
    const auto editing = [&world](ScheduleStep stepShown) {
        auto schedule = std::make_shared<Schedule>(std::string("1"));
        schedule->first.st = 1;
        schedule->days = 0x23;
        return ScheduleEditing{.item = world.light(),
                               .schedule = schedule,
                               .step = stepShown,
                               .onSave = {},
                               .theme = world.context.theme,
                               .language = world.language};
    };
    // Each editor dialog is shot in both layouts, with a window size to match.
    for (const bool landscape : {true, false}) {
        const QSize size = landscape ? QSize(1280, 800) : QSize(600, 1000);
        const QString orientation = landscape ? "landscape" : "portrait";
        test::ScreenshotGallery::shootDialog(
            "schedule-state-" + orientation, size,
            [&](const AppLocalizations& texts, QWidget* window) {
                world.language = texts.language();
                DialogRoute::open(
                    window, new ScheduleStateDialog(window, editing(ScheduleStep::One), landscape));
            },
            [landscape](QWidget* shown, const AppLocalizations&) {
                test::expectShows(shown, QStringLiteral("زمان بندی swLight item"));
                test::expectShows(shown, QStringLiteral("روشن"));
                // The sensor's caption is expected only in the landscape layout.
                if (landscape) test::expectShows(shown, QStringLiteral("متصل به سنسور"));
            });
        // Page 0 is the clock and page 1 the special moments.
        for (const int page : {0, 1})
            test::ScreenshotGallery::shootDialog(
                QStringLiteral("schedule-time-%1-%2").arg(page).arg(orientation), size,
                [&, page](const AppLocalizations& texts, QWidget* window) {
                    world.language = texts.language();
                    auto* time =
                        new ScheduleTimeDialog(window, editing(ScheduleStep::One), landscape);
                    DialogRoute::open(window, time);
                    time->pager()->setCurrentPage(page);
                    // The turn of the page is brought to rest before the key press below.
                    test::AnimationClock::installed().settle(window);
                    // One press changes the choice, so the summary has text in the picture. The
                    // cast gives both branches a common type, since the wheel and the roller are
                    // of different classes.
                    QTest::keyClick(page == 0 ? static_cast<QWidget*>(time->minuteWheel())
                                              : time->signRoller(),
                                    Qt::Key_Down);
                },
                [page](QWidget* shown, const AppLocalizations&) {
                    test::expectShows(shown, page == 0 ? QStringLiteral("ساعت")
                                                       : QStringLiteral("زمان های خاص"));
                });
    }
    test::ScreenshotGallery::shootDialog(
        "schedule-save-or-continue", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            auto* time = new ScheduleTimeDialog(window, editing(ScheduleStep::One), true);
            DialogRoute::open(window, time);
            // Leaves the question about saving or continuing open over the time dialog; it is the
            // subject of the shot and is not answered.
            time->nextButton()->click();
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectShows(shown, textIn(texts.language(), "ادامه", "Continue", "يكمل"));
        });
    const struct {
        const char* name;
        int st;
    } tiles[] = {{"on", 1}, {"off", 0}};
    for (const auto& tile : tiles)
        test::ScreenshotGallery::shoot(QStringLiteral("swl-tile-%1").arg(tile.name), {120, 120},
                                       [&world, tile](const AppLocalizations&) {
                                           // The state is reported before the view is made, so the
                                           // tile is built for the state its shot is named after.
                                           world.light()->onUpdateItem(Json{{"st", tile.st}});
                                           return new SwlView(*world.light());
                                       });
}

} // namespace
} // namespace halvoro
