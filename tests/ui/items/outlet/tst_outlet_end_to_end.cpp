// An outlet worked from its tile and its dialog against the simulated board on loopback UDP: its
// delay runs at the board, and its protection cuts it out when the voltage leaves the safe range.
#include "../../building/BuildingWorld.h"
#include "../RegionTile.h"
#include "../ShownWidget.h"
#include "BoardSimulator.h"
#include "core/model/items/outlet/Outlet.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/ItemTiles.h"
#include "ui/building/RegionDialog.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/items/outlet/OutletDialog.h"
#include "ui/items/outlet/OutletView.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The steps build on each other and can't be reordered: the first picture tap leaves the outlet
// on, protection is set before the voltage rises, and the one-second delay set in the middle
// applies to the later taps.
TEST(OutletEndToEnd, TileAndDialogDriveTheBoardsOutletWithItsDelayAndProtection) {
    test::SimulatedBoardWorld board;
    const std::int64_t outletId = test::itemIdOf(ItemTypes::outlet);
    board.boardItems = Json::array({Json{{"id", outletId}, {"kind", "outlet"}, {"volt", 226}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    test::ScreensFixture parts(board.world->app, test::ScreensFixture::noFloorPictures(), true);
    const auto outlet = board.world->item<Outlet>(ItemTypes::outlet);
    const auto building = board.world->user().buildings.at(0);
    RegionDialogFrame frame(building->findRegion(outlet->regionId), building, parts.screens);
    frame.resize(900, 700);
    frame.show();
    ItemMainView* tile = test::regionTileOf(frame, outlet);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(dynamic_cast<OutletView*>(tile->view()), nullptr) << "the outlet draws its own tile";
    // The -1 default marks a key the board's state lacks, so a missing "st" can't pass for the 0
    // that shows the tap did not switch.
    const auto boardState = [&](const char* key) {
        return board.simulator->items().state(outletId)->value(key, -1);
    };

    QTest::mouseClick(tile, Qt::LeftButton);
    OutletDialog* dialog = test::waitShown<OutletDialog>();
    ASSERT_NE(dialog, nullptr) << "a tap opens the dialog";
    ASSERT_TRUE(test::waitUntil([&] { return outlet->volt == 226; }))
        << "the full state came with the opening";
    EXPECT_EQ(dialog->voltage()->text(), "226");
    EXPECT_EQ(boardState("st"), 0) << "the tap did not switch";

    QTest::mouseClick(dialog->picture(), Qt::LeftButton);
    // Both ends are waited for: the board switches first and its report then crosses UDP to the
    // model, whose state the picture checked next has to show.
    ASSERT_TRUE(test::waitUntil([&] { return boardState("st") == 1 && outlet->st == 1; }));
    EXPECT_EQ(dialog->picture()->path(), imagePath(ImagesList::SocketOn));

    QTest::mouseClick(dialog->rows()[0]->button(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState("protected") == 1; }));
    QTest::mouseClick(dialog->rows()[1]->button(), Qt::LeftButton);
    auto* picker = test::waitShown<PersianTimePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // One step on the seconds wheel is a delay of 1 s, which the board holds in milliseconds as
    // 1000.
    picker->wheel(PersianTimePickerDialog::Unit::Second)->turn(1);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState("delay") == 1000; }));
    EXPECT_EQ(boardState("st"), 1) << "a new delay switches nothing";

    // With a delay the board switches a second after the tap.
    QElapsedTimer sinceTap;
    // The clock starts before the tap, so the measured time covers the whole delay. The bound of
    // 900 leaves 100 ms of slack under the 1000 ms delay, while an outlet that ignored the delay
    // would go off far sooner and fail.
    sinceTap.start();
    QTest::mouseClick(dialog->picture(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return outlet->st == 0; }));
    EXPECT_GE(sinceTap.elapsed(), 900);
    EXPECT_EQ(dialog->picture()->path(), imagePath(ImagesList::SocketOff));
    // The outlet has to be on again before the voltage rises, or the st of 0 expected afterwards
    // would prove nothing about protection.
    QTest::mouseClick(dialog->picture(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return outlet->st == 1; }));

    // The mains rise at the board: the protected outlet cuts out and says so.
    EXPECT_EQ(board.simulator->changeItems(Json::array({Json{{"id", outletId}, {"volt", 262}}})),
              1);
    // Only the voltage is waited for; st is read straight after it. The cut-out therefore has to
    // reach the model no later than the 262 V does.
    ASSERT_TRUE(test::waitUntil([&] { return outlet->volt == 262; }));
    EXPECT_EQ(outlet->st, 0);
    EXPECT_EQ(dialog->voltage()->text(), "262");
    EXPECT_EQ(dialog->picture()->path(), imagePath(ImagesList::SocketOff));
}

} // namespace
} // namespace halvoro
