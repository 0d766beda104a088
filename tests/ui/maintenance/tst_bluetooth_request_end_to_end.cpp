// A player's Bluetooth access request through the window, against the simulated main board over
// loopback UDP: the board's request opens the dialog over the page, the typed code goes back to
// the board, which pairs the user's device; the next request opens a dialog again only 5 s
// after (on the stepped clock).
#include "app/AppWindow.h"
#include "core/model/building/Building.h"
#include "core/services/devices/BluetoothAccessService.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/maintenance/BluetoothRequestDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/uikit/ShownAppWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

constexpr std::int64_t kWindowPlayerId = 3201;

} // namespace

TEST(BluetoothRequestEndToEnd, TheBoardsRequestOpensOverTheWindowAndTheCodePairsTheUser) {
    test::SimulatedBoardWorld board;
    Json player = test::LinkWorld::itemRecord(kWindowPlayerId, 100, ItemTypes::musicPlayer);
    player["name"] = "Hall";
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, /*wallClock=*/false, Json::array({player})));
    Application& app = board.app();
    test::ShownAppWindow shown(app, {1000, 800});
    AppWindow& window = shown.window;

    const auto code = board.simulator->requestBluetoothAccess(kWindowPlayerId, 1, "Sara");
    ASSERT_TRUE(code);
    QPointer<BluetoothRequestDialog> dialog;
    ASSERT_TRUE(test::waitUntil([&] {
        dialog = window.findChild<BluetoothRequestDialog*>();
        return !dialog.isNull();
    }));
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("question"))
                    ->text()
                    .contains(QStringLiteral("Hall")));
    QTest::keyClicks(dialog->codeField(), QString::number(*code).rightJustified(6, u'0'));
    dialog->okButton()->click();
    boardsim::SimulatedMusicBluetooth& bluetooth = board.simulator->musicBluetooth();
    ASSERT_TRUE(test::waitUntil([&] { return bluetooth.accessAnswers().size() == 1; }));
    EXPECT_EQ(bluetooth.accessAnswers()[0].at("accept"), 1);
    const Json devices = bluetooth.config(1).at("devices");
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices.back().at("name"), "Sara") << "the board paired the user's device";
    ASSERT_TRUE(test::waitUntil([&] { return dialog.isNull(); }));

    BluetoothAccessService& access = app.bluetoothAccess();
    EXPECT_TRUE(access.gateClosed());
    board.world->app.clock.advance(BluetoothAccessService::kReopenAfterMs);
    EXPECT_FALSE(access.gateClosed());
    ASSERT_TRUE(board.simulator->requestBluetoothAccess(kWindowPlayerId, 1, "Reza"));
    ASSERT_TRUE(test::waitUntil([&] { return window.findChild<BluetoothRequestDialog*>(); }));
}

} // namespace halvoro
