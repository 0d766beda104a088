// The main road through the window's building screens with a simulated board on loopback UDP:
// a tap on an item tile switches the board's light, and a change made at the board redraws the
// tile.
#include "../uikit/PaintCounter.h"
#include "BoardSimulator.h"
#include "BuildingWorld.h"
#include "core/link/BoardAnswerWatch.h"
#include "core/model/items/swl/Swl.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/GenericItemView.h"
#include "ui/building/ItemTiles.h"
#include "ui/building/RegionDialog.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::PaintCounter;

TEST(BuildingEndToEnd, ATapSwitchesTheBoardsLightAndAChangeAtTheBoardRedrawsTheTile) {
    test::SimulatedBoardWorld board;
    const std::int64_t lightId = test::itemIdOf(ItemTypes::swLight);
    board.boardItems = Json::array({Json{{"id", lightId}, {"st", 0}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    test::ScreensFixture parts(board.world->app);
    const auto light = board.world->item<Swl>(ItemTypes::swLight);
    const auto building = board.world->user().buildings.at(0);
    RegionDialogFrame frame(building->findRegion(light->regionId), building, parts.screens);
    frame.resize(900, 700);
    frame.show();
    RegionItemView* tile = nullptr;
    for (QWidget* candidate : frame.content()->tiles())
        if (auto* itemView = qobject_cast<RegionItemView*>(candidate);
            itemView && itemView->tile()->item() == light)
            tile = itemView;
    ASSERT_NE(tile, nullptr);
    auto* picture = qobject_cast<GenericItemView*>(tile->tile()->view());
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->showsOn());

    QTest::mouseClick(tile->tile(), Qt::LeftButton);
    const auto boardState = [&] {
        return board.simulator->items().state(lightId)->value("st", -1);
    };
    ASSERT_TRUE(test::waitUntil([&] { return boardState() == 1 && light->st == 1; }));
    EXPECT_TRUE(picture->showsOn());

    PaintCounter paints(picture);
    EXPECT_EQ(board.simulator->changeItems(Json::array({Json{{"id", lightId}, {"st", 0}}})), 1);
    ASSERT_TRUE(test::waitUntil([&] { return light->st == 0 && paints.paints > 0; }));
    EXPECT_FALSE(picture->showsOn());
    // A state the board already holds is not reported again.
    EXPECT_EQ(board.simulator->changeItems(Json::array({Json{{"id", lightId}, {"st", 0}}})), 0);
}

// A board that hangs (its program stalled, its socket still there): the tap's tile is marked
// unconfirmed and the link shows down within seconds, the user is told, the next tap is not
// sent at all, and once the board answers again everything is as before.
TEST(BuildingEndToEnd, ABoardThatStopsAnsweringIsNoticedAtOnceAndGetsNoLateTaps) {
    test::SimulatedBoardWorld board;
    const std::int64_t lightId = test::itemIdOf(ItemTypes::swLight);
    board.boardItems = Json::array({Json{{"id", lightId}, {"st", 0}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    CapturedSnackbars told(board.app().snackbar());
    const auto light = board.world->item<Swl>(ItemTypes::swLight);
    test::ScreensFixture parts(board.world->app);
    ItemMainView tile(light, parts.screens.presenter, parts.screens.colors.zeroPaddingButtonStyle);
    tile.resize(120, 150);
    tile.show();
    const auto markShown = [&tile] {
        const QImage picture = tile.grab().toImage();
        for (int y = 0; y < ItemMainView::kMarkDiameter; ++y)
            for (int x = 0; x < ItemMainView::kMarkDiameter + 4; ++x)
                if (picture.pixelColor(x + 4, y + 4) == ItemMainView::unconfirmedMarkColour())
                    return true;
        return false;
    };
    EXPECT_FALSE(markShown());

    board.simulator->setStalled(true);
    QTest::mouseClick(&tile, Qt::LeftButton);
    ASSERT_TRUE(test::runEventsUntil([&] { return light->unconfirmed; },
                                     test::scaledMs(BoardAnswerWatch::kAnswerMs + 2000)));
    EXPECT_FALSE(board.session().localUp()) << "the link shows down now, not a minute later";
    EXPECT_TRUE(markShown());
    ASSERT_FALSE(told.shown.empty());
    EXPECT_EQ(told.shown.back().second, std::string(board.app().texts().boardNotAnswering()));
    QSignalSpy withheld(&board.app().answerWatch(), &BoardAnswerWatch::withheld);
    QTest::mouseClick(&tile, Qt::LeftButton);
    EXPECT_EQ(withheld.count(), 1) << "the tap was held back, not sent";
    EXPECT_EQ(told.shown.back().second, std::string(board.app().texts().changeNotSent()));

    // The board wakes and answers a login: taps go again, and its report clears the mark.
    board.simulator->setStalled(false);
    // Logins are spaced a few seconds apart: one goes as soon as the spacing allows.
    ASSERT_TRUE(test::waitUntil([&] {
        board.app().boardLink().sendLogin(board.board());
        return board.session().localUp();
    }));
    const std::int64_t before = light->st;
    QTest::mouseClick(&tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return light->st != before && !light->unconfirmed; }));
    EXPECT_FALSE(markShown());
}

} // namespace
} // namespace halvoro
