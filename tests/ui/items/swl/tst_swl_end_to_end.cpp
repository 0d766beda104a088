// A switched light worked from its tile and its dialog against the simulated board on loopback
// UDP: switched, and a schedule composed, saved, listed, disabled and deleted on the board.
#include "BoardSimulator.h"
#include "ShownDialogs.h"
#include "core/model/items/swl/Swl.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/swl/ScheduleEditor.h"
#include "ui/items/swl/ScheduleView.h"
#include "ui/items/swl/SwlDialog.h"
#include "ui/items/swl/SwlView.h"
#include "ui/items/swl/WeekView.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/TwoButtonsDialog.h"
#include "ui/toolkit/pickers/NumberWheel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Marks the one record with the given id as keeping schedules and leaves the others as they come.
// The flag decides whether the dialog offers its add button, which the test needs.
Json swlAccountItems(std::int64_t lightId) {
    Json items = test::itemRecordsOfEveryKind();
    for (Json& item : items)
        if (item["id"] == lightId) item["hasSchedule"] = true;
    return items;
}

TEST(SwlEndToEnd, ASchedulesIsSavedListedDisabledAndDeletedOnTheBoardThroughTheDialog) {
    test::SimulatedBoardWorld board;
    const std::int64_t lightId = test::itemIdOf(ItemTypes::swLight);
    // The board starts with the light off, so a state of 1 later can only come from the tap.
    board.boardItems = Json::array({Json{{"id", lightId}, {"kind", "swLight"}, {"st", 0}}});
    // A fatal assertion inside start() only leaves start(), so this wrapper ends the test as well
    // when the world did not come up.
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, swlAccountItems(lightId)));
    const auto light = board.world->item<Swl>(ItemTypes::swLight);
    test::ItemInRegion region(board, light);
    ASSERT_NE(region.tile, nullptr);
    auto* tilePicture = dynamic_cast<SwlView*>(region.tile->view());
    ASSERT_NE(tilePicture, nullptr) << "the light draws its own tile";
    // Reads the simulator's own record, not the app's copy. A missing key gives a null Json, which
    // equals no number, so a wait on it simply goes on.
    const auto boardState = [&](const char* key) {
        return board.simulator->items().state(lightId)->value(key, Json());
    };

    QTest::mouseClick(region.tile, Qt::LeftButton);
    // Both sides must agree before the picture is checked: the board has switched, and its report
    // has reached the app's light.
    ASSERT_TRUE(test::waitUntil([&] { return boardState("st") == 1 && light->st == 1; }));
    EXPECT_EQ(tilePicture->picture(), ImagesList::LampOn);

    region.parts.screens.presenter.onLongClick(light, region.tile);
    SwlDialog* dialog = test::waitForShown<SwlDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->addProgram(), nullptr) << "the light keeps schedules";
    PageDots* dots = dialog->pager()->dots();
    // Dot 2 is the third page, after the sensor and the key.
    QTest::mouseClick(dots, Qt::LeftButton, {}, dots->dotRect(2).center());
    ASSERT_TRUE(dialog->showsSchedule());

    // Composed: on at 20:30 on Saturdays.
    dialog->addProgram()->click();
    auto* state = test::waitForShown<ScheduleStateDialog>();
    ASSERT_NE(state, nullptr);
    state->switchOf(0)->segment(1)->click();
    state->nextButton()->click();
    auto* time = test::waitForShown<ScheduleTimeDialog>();
    ASSERT_NE(time, nullptr);
    // The hour wheel starts at 0 and each Down moves it one on, so 20 presses give 20; the minute
    // wheel reaches 30 the same way.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(time->hourWheel(), Qt::Key_Down);
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(time->minuteWheel(), Qt::Key_Down);
    time->days()->tap(0);
    time->nextButton()->click();
    // After the first step the editor asks whether to save or to go on to a second step; this
    // schedule is saved with one.
    auto* question = test::waitForShown<TwoButtonsDialog>();
    ASSERT_NE(question, nullptr);
    test::buttonReading(question, "ذخیره")->click();

    ASSERT_TRUE(test::waitUntil([&] { return light->schedules.size() == 1; }))
        << "the board lists what it keeps";
    ASSERT_EQ(dialog->programs().size(), 1u);
    ASSERT_TRUE(light->schedule);
    // 20:30 is kept as minutes since midnight, 20 * 60 + 30 = 1230.
    EXPECT_EQ(light->schedule->first.minutes, 20 * 60 + 30);
    // The first day cell is Saturday, and it is kept in bit 0x40, not in bit 0.
    EXPECT_EQ(light->schedule->days, 0x40);
    EXPECT_TRUE(light->schedule->isOn);
    ScheduleView* view = dialog->scheduleView();
    ASSERT_NE(view->enabled(), nullptr);
    EXPECT_EQ(view->number()->text(), "برنامه 1");

    // Disabled: the board keeps it so, as asked for again.
    view->enabled()->segment(1)->click();
    ASSERT_TRUE(test::waitUntil(
        [&] { return light->schedule && !light->schedule->isOn && light->schedules.size() == 1; }));
    // Forgotten here, the board's list and record bring it back.
    light->onUpdateItem(Json{{"schedule", {{"list", Json::array()}}}});
    // An empty list drops the chosen schedule along with the rows, so what the checks below find
    // has come from the board again.
    ASSERT_FALSE(light->schedule);
    ASSERT_TRUE(dialog->programs().empty());
    light->getAllSchedules();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->programs().size() == 1; }));
    // The list brings names only; choosing a row fetches that schedule's record, which arrives
    // later and so is waited for.
    dialog->programs()[0]->click();
    ASSERT_TRUE(test::waitUntil([&] { return light->schedule.has_value(); }));
    EXPECT_FALSE(light->schedule->isOn);
    EXPECT_EQ(dialog->scheduleView()->enabled()->position(), 1);

    dialog->deleteProgram(0)->click();
    auto* confirm = test::waitForShown<ConfirmationDialog>();
    ASSERT_NE(confirm, nullptr);
    // Nothing is deleted until the question is answered; the wait below then ends once the light's
    // list is empty.
    test::buttonReading(confirm, "Ok")->click();
    ASSERT_TRUE(test::waitUntil([&] { return light->schedules.empty(); }));
    EXPECT_TRUE(dialog->programs().empty());
    EXPECT_NE(dialog->scheduleView()->noneChosen(), nullptr);
    EXPECT_EQ(light->st, 1) << "the schedules left the output alone";
}

} // namespace
} // namespace halvoro
