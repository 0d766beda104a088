// A thermostat read and calibrated from its tile and dialog against the simulated board on
// loopback UDP: the board's readings change over time and its offset shifts them.
#include "../ItemScreens.h"
#include "BoardSimulator.h"
#include "SimulatedClimate.h"
#include "core/model/building/Building.h"
#include "core/model/items/thermostat/Thermostat.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/thermostat/ThermostatDialog.h"
#include "ui/items/thermostat/ThermostatView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(ThermostatEndToEnd, TheBoardsReadingsReachTileAndDialogAndTheOffsetReachesTheBoard) {
    test::SimulatedBoardWorld board;
    // The board's item and the app's record carry the same id; that is what ties the simulated
    // sensor's reports to this Thermostat.
    const std::int64_t sensorId = test::itemIdOf(ItemTypes::thermostat);
    board.boardItems = Json::array(
        {Json{{"id", sensorId}, {"kind", "thermostat"}, {"temp", 22.0}, {"hum", 40.0}}});
    // A fatal failure inside start() would merely return from start(); the wrapper ends the test
    // there instead of letting it run on without a board.
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    // The dialog offers its settings button to an administrator, and the calibration below needs
    // it.
    board.world->building().isAdmin = true;
    const auto sensor = board.world->item<Thermostat>(ItemTypes::thermostat);
    test::ItemInRegion region(board, sensor);
    ASSERT_NE(region.tile, nullptr);
    auto* tile = qobject_cast<ThermostatView*>(region.tile->view());
    ASSERT_NE(tile, nullptr) << "the thermostat draws its own tile";
    ASSERT_TRUE(test::waitUntil([&] { return sensor->valid && sensor->hum > 0; }));
    EXPECT_TRUE(sensor->hasHumidity()) << "it learned humidity from its board";
    EXPECT_FALSE(tile->shown().humidity.isEmpty());

    QTest::mouseClick(region.tile, Qt::LeftButton);
    ThermostatDialog* dialog = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (dialog = test::shownWidget<ThermostatDialog>()) != nullptr; }));

    // The readings wander at the board's beat; the dialog follows.
    const double first = sensor->temp;
    // Waiting runs the event loop, so board reports keep arriving. The label is compared straight
    // after the wait, with no loop turn in between that could change the reading again.
    ASSERT_TRUE(test::waitUntil([&] { return sensor->temp != first; }));
    EXPECT_EQ(dialog->temperatureValue()->text(), ThermostatDialog::withDecimal(sensor->temp));

    ASSERT_NE(dialog->settingsButton(), nullptr);
    dialog->settingsButton()->click();
    QSlider* offset = dialog->temperatureCalibration().slider;
    offset->setSliderDown(true);
    offset->setValue(3);
    offset->setSliderDown(false);
    // Reads the simulator's side, not the app's item. A missing key comes back as null, which is
    // unequal to 3, so the wait simply goes on.
    const auto boardState = [&](const char* key) {
        return board.simulator->items().state(sensorId)->value(key, Json());
    };
    ASSERT_TRUE(test::waitUntil([&] { return boardState("tempCal") == 3; }));
    // The offset has to come back in a report as well. The board started at 22.0, and 22 + 3 = 25,
    // so the bound of 24 leaves a degree for the readings to wander down.
    ASSERT_TRUE(test::waitUntil([&] { return sensor->tempCal == 3.0 && sensor->temp > 24; }))
        << "the board's readings carry the offset";
}

} // namespace
} // namespace halvoro
