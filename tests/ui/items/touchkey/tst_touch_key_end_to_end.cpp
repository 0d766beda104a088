// A touch-key panel worked from its tile, its dialog and its lock dialog against the simulated
// board on loopback UDP: its settings, its scene keys and its locks, which end at the board.
#include "../../building/BuildingWorld.h"
#include "../RegionTile.h"
#include "../ShownWidget.h"
#include "BoardSimulator.h"
#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "core/model/scenario/Scenario.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/ItemTiles.h"
#include "ui/building/RegionDialog.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/touchkey/TouchKeyToggleDialog.h"
#include "ui/items/touchkey/TouchKeyToggleView.h"
#include "ui/items/touchkey/TouchkeyLockDialog.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"

#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using Row = TouchKeyToggleDialog::Row;

TEST(TouchKeyEndToEnd, DialogSettingsScenesAndLocksReachTheBoardsPanelAndComeBack) {
    test::SimulatedBoardWorld board;
    const std::int64_t panelId = test::itemIdOf(ItemTypes::touchKey);
    // The board's item takes the id of the app's touch-key record, so commands and reports meet in
    // the same panel.
    board.boardItems = Json::array({Json{{"id", panelId}, {"kind", "touchKey"}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    test::ScreensFixture parts(board.world->app, test::ScreensFixture::noFloorPictures(), true);
    const auto panel = board.world->item<TouchKeyToggle>(ItemTypes::touchKey);
    const auto building = board.world->user().buildings.at(0);
    // The frame shows the region the panel belongs to, as its tile is looked up inside that frame.
    RegionDialogFrame frame(building->findRegion(panel->regionId), building, parts.screens);
    frame.resize(900, 700);
    frame.show();
    ItemMainView* tile = test::regionTileOf(frame, panel);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(qobject_cast<TouchKeyToggleView*>(tile->view()), nullptr);
    // Reads the simulator's own state afresh on each call. Checks through it prove what reached
    // the board, while checks on panel prove what came back.
    const auto boardState = [&]() -> const Json& {
        return *board.simulator->items().state(panelId);
    };

    QTest::mouseClick(tile, Qt::LeftButton);
    TouchKeyToggleDialog* dialog = test::waitShown<TouchKeyToggleDialog>();
    ASSERT_NE(dialog, nullptr);
    // lockable is not known until the board has answered, so the lock row is checked after this
    // wait.
    ASSERT_TRUE(test::waitUntil([&] { return panel->lockable; }))
        << "the full state says the panel locks its keys";
    EXPECT_FALSE(dialog->row(Row::KeyLock)->isHidden());

    QTest::mouseClick(dialog->row(Row::KeyBrightness)->button(), Qt::LeftButton);
    auto* slider = test::waitShown<SliderPickerDialog>();
    ASSERT_NE(slider, nullptr);
    // Moving the slider is not yet a choice; the OK button below confirms it. The -1 in the wait
    // stands for a state without brightness and cannot be mistaken for 35.
    slider->slider()->setValue(35);
    QTest::mouseClick(slider->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState().value("keyBrightness", -1) == 35; }));
    EXPECT_EQ(boardState().count("config"), 0u) << "which setting changed is no state";
    EXPECT_EQ(panel->keyBrightness, 35);

    // The scene key (key 2) takes a scene; the panel's report renames it.
    building->scenarios.clear();
    // The list was emptied first, so the picker holds just these two and entry 1 is Night. A
    // scenario's id is text, while the key reports it as a number: "7" here, 7 below.
    const std::pair<const char*, const char*> scenes[] = {{"5", "Morning"}, {"7", "Night"}};
    for (const auto& [id, name] : scenes) {
        auto scene = std::make_shared<Scenario>();
        scene->id = id;
        scene->name = name;
        scene->title = name;
        building->scenarios.push_back(scene);
    }
    // Cells count from 0 and keys from 1, so cell(1) is the key that keyNumbered(2) returns.
    QTest::mouseClick(dialog->keys()->cell(1), Qt::LeftButton);
    auto* picker = test::waitShown<PickerList>();
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->entries()[1], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return panel->keyNumbered(2)->id == 7; }));
    EXPECT_EQ(dialog->keys()->cell(1)->label(), "Night");

    // Key 1 locked for two seconds: the board ends the lock by itself and says so.
    QTest::mouseClick(dialog->row(Row::KeyLock)->button(), Qt::LeftButton);
    auto* locks = test::waitShown<TouchkeyLockDialog>();
    ASSERT_NE(locks, nullptr);
    QTest::mouseClick(locks->cell(0), Qt::LeftButton);
    QTest::mouseClick(locks->durationRow()->button(), Qt::LeftButton);
    auto* duration = test::waitShown<PersianTimePickerDialog>();
    ASSERT_NE(duration, nullptr);
    // Ten minutes back brings the minute wheel to 0 and two steps forward the second wheel to 2,
    // which makes 2 * 1000 = 2000 ms.
    duration->wheel(PersianTimePickerDialog::Unit::Minute)->turn(-10);
    duration->wheel(PersianTimePickerDialog::Unit::Second)->turn(2);
    QTest::mouseClick(duration->okButton(), Qt::LeftButton);
    // The picked duration has to reach the lock dialog before the save; saving earlier could send
    // the previous one.
    ASSERT_TRUE(test::waitUntil([&] { return locks->lockTimeout() == 2000; }));
    QTest::mouseClick(locks->saveButton(), Qt::LeftButton);
    // The lock must be seen while it lasts, two seconds, so nothing slow belongs between the save
    // and this wait.
    ASSERT_TRUE(test::waitUntil([&] { return panel->keyNumbered(1)->locked; }));
    EXPECT_EQ(panel->lockTimeout, 2000);
    // The test sends nothing to unlock the key. The wait has to allow more than the two seconds of
    // the lock.
    ASSERT_TRUE(test::waitUntil([&] { return !panel->keyNumbered(1)->locked; }))
        << "the lock ended at the board";
}

} // namespace
} // namespace halvoro
