// A fan coil worked from its tile and its dialog against the simulated board on loopback UDP:
// switched, set and sped up, while the board cools the room toward the set point and reports it.
#include "../ItemScreens.h"
#include "BoardSimulator.h"
#include "SimulatedClimate.h"
#include "core/model/items/fancoil/FanCoil.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/items/common/TemperatureSlider.h"
#include "ui/items/common/TurningPicture.h"
#include "ui/items/fancoil/FanCoilCommonDialog.h"
#include "ui/items/fancoil/FanCoilCommonView.h"

#include <QCheckBox>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(FanCoilEndToEnd, TileAndDialogDriveTheBoardsUnitWhichCoolsTheRoom) {
    test::SimulatedBoardWorld board;
    const std::int64_t unitId = test::itemIdOf(ItemTypes::fanCoil);
    board.boardItems = Json::array({Json{{"id", unitId},
                                         {"kind", "fanCoil"},
                                         {"mode", 1},
                                         {"env", 26.0},
                                         {"minTemp", 23},
                                         {"maxTemp", 24}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto unit = board.world->item<FanCoil>(ItemTypes::fanCoil);
    test::ItemInRegion region(board, unit);
    ASSERT_NE(region.tile, nullptr);
    auto* tile = qobject_cast<FanCoilCommonView*>(region.tile->view());
    ASSERT_NE(tile, nullptr) << "the unit draws its own tile";
    const auto boardState = [&](const char* key) {
        return board.simulator->items().state(unitId)->value(key, Json());
    };
    ASSERT_TRUE(test::waitUntil([&] { return unit->maxTemp == 24; }));

    QTest::mouseClick(region.tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState("st") == 1 && unit->st == 1; }));
    EXPECT_TRUE(tile->fan()->turning());

    region.parts.screens.presenter.onLongClick(unit, region.tile);
    FanCoilCommonDialog* dialog = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (dialog = test::shownWidget<FanCoilCommonDialog>()) != nullptr; }));
    // 21 °C: the board keeps 21 to 22 and the tile shows the upper end.
    const QPoint at = dialog->setPointSlider()->pointFor(21 - 16).toPoint();
    QTest::mousePress(dialog->setPointSlider(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(dialog->setPointSlider(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(test::waitUntil(
        [&] { return boardState("minTemp") == 21 && boardState("maxTemp") == 22; }));
    ASSERT_TRUE(
        test::waitUntil([&] { return tile->reading()->text() == QString::fromUtf8("22°"); }));

    dialog->speedSlider()->setSliderDown(true);
    dialog->speedSlider()->setValue(4);
    dialog->speedSlider()->setSliderDown(false);
    ASSERT_TRUE(test::waitUntil([&] { return boardState("speed") == 4 && unit->speed == 4; }));

    // The room cools a step at each of the board's beats, and the dialog follows it.
    ASSERT_TRUE(test::waitUntil([&] { return unit->env < 26.0; }));
    EXPECT_EQ(dialog->roomTemperature()->text(),
              QString::number(unit->env, 'f', 1) + QString::fromUtf8("°C"));

    // Automatic speed: the board picks it by how far the room is from the set point.
    dialog->autoSpeedBox()->click();
    ASSERT_TRUE(test::waitUntil([&] { return unit->autoSpeed == 1; }));
    EXPECT_FALSE(dialog->speedSlider()->isEnabled());

    dialog->offButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return boardState("st") == 0 && unit->st == 0; }));
    EXPECT_FALSE(tile->fan()->turning());
}

} // namespace
} // namespace halvoro
