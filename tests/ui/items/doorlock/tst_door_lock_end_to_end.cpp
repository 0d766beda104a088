// A door lock opened by a slide in its dialog against the simulated board on loopback UDP: the
// board pulses the lock, and the pictures show it open for a while, then locked.
#include "../../toolkit/PointerDrag.h"
#include "../ItemScreens.h"
#include "BoardSimulator.h"
#include "core/model/items/doorlock/DoorLock.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/doorlock/DoorLockDialog.h"
#include "ui/items/doorlock/DoorLockView.h"
#include "ui/toolkit/controls/SlideToConfirm.h"

#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Follows one opening through the whole path: a click on the tile opens the dialog, a slide sends
// the pulse, the simulated board reports, and the tile and dialog pictures change. Two states run
// side by side, the board's own and the app's lock->st. The board's returns to 0 first, while the
// app keeps showing the lock open for a time of its own.
TEST(DoorLockEndToEnd, ASlideOpensTheBoardsLockAndThePicturesRelockFiveSecondsLater) {
    test::SimulatedBoardWorld board;
    const std::int64_t lockId = test::itemIdOf(ItemTypes::doorLock);
    board.boardItems = Json::array({Json{{"id", lockId}, {"kind", "doorLock"}, {"st", 0}}});
    // start() makes its own assertions, and a fatal one would end only start(); this wrapper ends
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto lock = board.world->item<DoorLock>(ItemTypes::doorLock);
    test::ItemInRegion region(board, lock);
    ItemMainView* tile = region.tile;
    ASSERT_NE(tile, nullptr);
    auto* tilePicture = dynamic_cast<DoorLockView*>(tile->view());
    ASSERT_NE(tilePicture, nullptr) << "the lock draws its own tile";
    // A missing state reads as -1, so it can't be mistaken for the locked 0.
    const auto boardState = [&] { return board.simulator->items().state(lockId)->value("st", -1); };

    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([] { return test::shownWidget<DoorLockDialog>() != nullptr; }));
    DoorLockDialog* dialog = test::shownWidget<DoorLockDialog>();
    test::runPending();
    SlideToConfirm* control = dialog->slide();
    const QPointF knob = control->knobRect().center();
    test::drag(control, knob, knob + QPointF(0.95 * control->width(), 0));

    ASSERT_TRUE(test::waitUntil([&] { return lock->st == 1; })) << "the board reported";
    EXPECT_EQ(tilePicture->picture(), ImagesList::DoorLockOpen);
    EXPECT_EQ(dialog->picture()->picture(), ImagesList::DoorLockOpen);
    ASSERT_TRUE(test::waitUntil([&] { return boardState() == 0; })) << "the board's pulse ended";
    EXPECT_EQ(lock->st, 1) << "still shown open";

    // The limit is the time shown open plus 2000 ms of slack, scaled for slow runs.
    ASSERT_TRUE(test::runEventsUntil([&] { return lock->st == 0; },
                                     test::scaledMs(DoorLock::kShownOpenMs + 2000)));
    EXPECT_EQ(tilePicture->picture(), ImagesList::DoorLock);
    EXPECT_EQ(dialog->picture()->picture(), ImagesList::DoorLock);
    EXPECT_EQ(control->phase(), SlideToConfirm::Phase::Resting) << "ready for the next opening";
    // One slide must reach the board as exactly one telegram, with no repeat.
    EXPECT_EQ(board.simulator->received(CommandTypes::COMM_BR_SEND_TELEGRAM), 1);
}

} // namespace
} // namespace halvoro
