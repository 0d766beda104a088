// A stair light worked from its tile against the simulated board on loopback UDP: switched,
// given a brightness and its presence settings, each shown once the board reports it.
#include "../ItemScreens.h"
#include "BoardSimulator.h"
#include "core/model/items/stair/Stair.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/stair/StairView.h"

#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(StairEndToEnd, TheTileAndTheSettingsReachTheBoardWhoseReportsTheLightShows) {
    test::SimulatedBoardWorld board;
    const std::int64_t stairId = test::itemIdOf(ItemTypes::stair);
    board.boardItems = Json::array({Json{{"id", stairId},
                                         {"kind", "stair"},
                                         {"st", 0},
                                         {"br", 100},
                                         {"r", 255},
                                         {"g", 255},
                                         {"b", 255},
                                         {"effectsCount", 12}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto stair = board.world->item<Stair>(ItemTypes::stair);
    test::ItemInRegion region(board, stair);
    ASSERT_NE(region.tile, nullptr);
    auto* picture = dynamic_cast<StairView*>(region.tile->view());
    ASSERT_NE(picture, nullptr) << "the stair light draws its own tile";
    ASSERT_TRUE(test::waitUntil([&] { return stair->effectsCount == 12; }))
        << "the board's state reached the light";
    const auto boardState = [&](const char* key) {
        return board.simulator->items().state(stairId)->value(key, Json());
    };

    QTest::mouseClick(region.tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState("st") == 1 && stair->st == 1; }));
    EXPECT_EQ(picture->picture(), ImagesList::StairsOn);

    stair->sendOnOffCommand({.br = 40});
    ASSERT_TRUE(test::waitUntil([&] { return boardState("br") == 40 && stair->br == 40; }));

    StripConfigChange settings;
    settings.sensorState = 1;
    settings.effect = LightEffect::effect5;
    settings.onColor = Color::opaque(255, 0, 0);
    stair->sendConfigOutputCommand(settings);
    ASSERT_TRUE(test::waitUntil([&] {
        return boardState("sensorState") == 1 && stair->sensorState == 1 &&
               stair->effect == LightEffect::effect5;
    }));
    EXPECT_EQ(stair->onColor, Color::opaque(255, 0, 0));
    EXPECT_EQ(stair->br, 40) << "the settings carry the output as it is";

    QTest::mouseClick(region.tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState("st") == 0 && stair->st == 0; }));
    EXPECT_EQ(picture->picture(), ImagesList::StairsOff);
}

} // namespace
} // namespace halvoro
