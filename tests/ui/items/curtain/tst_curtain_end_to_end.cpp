// A curtain worked from its tile and its dialog against the simulated board on loopback UDP: the
// board's motor runs for its travel time and its reports drive the pictures.
#include "../ItemScreens.h"
#include "BoardSimulator.h"
#include "core/model/items/curtain/Curtain.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/curtain/CurtainDialog.h"
#include "ui/items/curtain/CurtainView.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The whole way in the account's options: 200 ms a picture.
constexpr int kTravelMs = 1400;
// The board's motor takes longer than the pictures, as a motor slowed by its load does: the
// picture reaches its end before the board reports the motor stopped.
constexpr int kBoardTravelMs = 2 * kTravelMs;

Json accountItems() {
    Json items = test::itemRecordsOfEveryKind();
    for (Json& item : items)
        if (item["id"] == test::itemIdOf(ItemTypes::curtain))
            item["options"] = Json{{"type", "vertical_curtain"}, {"timer", kTravelMs}};
    return items;
}

TEST(CurtainEndToEnd, TheDialogRunsTheBoardsMotorAndThePicturesFollowItsReports) {
    test::SimulatedBoardWorld board;
    const std::int64_t curtainId = test::itemIdOf(ItemTypes::curtain);
    board.boardItems =
        Json::array({Json{{"id", curtainId}, {"kind", "curtain"}, {"travelMs", kBoardTravelMs}}});
    ASSERT_NO_FATAL_FAILURE(board.start(test::BoardRoute::UdpWithKeys, {}, true, accountItems()));
    const auto curtain = board.world->item<Curtain>(ItemTypes::curtain);
    test::ItemInRegion region(board, curtain);
    ItemMainView* tile = region.tile;
    ASSERT_NE(tile, nullptr);
    auto* tilePicture = qobject_cast<CurtainView*>(tile->view());
    ASSERT_NE(tilePicture, nullptr) << "the curtain draws its own tile";
    const auto boardState = [&](const char* key) {
        return board.simulator->items().state(curtainId)->value(key, -1);
    };
    const auto pictureIs = [](CurtainView* view, const char* name) {
        return view->picture() == imageNamed(name);
    };

    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([] { return test::shownWidget<CurtainDialog>() != nullptr; }));
    CurtainDialog* dialog = test::shownWidget<CurtainDialog>();
    ASSERT_TRUE(test::waitUntil([&] { return curtain->state == Curtain::kStopped; }))
        << "the tap asked the board for the curtain's state";
    EXPECT_TRUE(pictureIs(dialog->picture(), "Curtain_V_7"));

    const auto press = [dialog](int row) {
        QTest::mouseClick(dialog->buttons()[row]->findChild<QPushButton*>(), Qt::LeftButton);
    };
    press(0);
    ASSERT_TRUE(test::waitUntil([&] { return curtain->state == Curtain::kOpening; }));
    ASSERT_TRUE(test::waitUntil([&] { return pictureIs(dialog->picture(), "Curtain_V_4"); }))
        << "the picture runs while the board's motor does";
    ASSERT_TRUE(test::waitUntil([&] { return boardState("position") == 100; }));
    ASSERT_TRUE(test::waitUntil([&] { return curtain->state == Curtain::kStopped; }))
        << "the board reported the end of its run";
    EXPECT_TRUE(pictureIs(dialog->picture(), "Curtain_V_1"));
    EXPECT_TRUE(pictureIs(tilePicture, "Curtain_V_1"));

    press(2);
    ASSERT_TRUE(test::waitUntil([&] { return curtain->state == Curtain::kClosing; }));
    ASSERT_TRUE(test::waitUntil([&] { return pictureIs(dialog->picture(), "Curtain_V_3"); }));
    press(1);
    ASSERT_TRUE(test::waitUntil([&] { return curtain->state == Curtain::kStopped; }));
    const int stoppedAt = curtain->frame;
    EXPECT_GT(boardState("position"), 0);
    EXPECT_LT(boardState("position"), 100);
    // Only a step of its own or the board's report moves the picture, and the board's motor
    // stands.
    test::runPending();
    EXPECT_FALSE(curtain->animating()) << "stopped: no next picture is due";
    EXPECT_EQ(curtain->frame, stoppedAt) << "stopped: the picture stays";
    EXPECT_EQ(boardState("state"), Curtain::kStopped);
}

} // namespace
} // namespace halvoro
