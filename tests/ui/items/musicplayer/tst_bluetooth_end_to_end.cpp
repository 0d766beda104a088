// A player's Bluetooth settings against the simulated audio board on loopback UDP: the dialog
// shows what the board reports, and a name, a PIN and a removed device reach the board and show
// once the board has reported anew.
#include "../ItemScreens.h"
#include "BoardSimulator.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/musicplayer/bluetooth/BluetoothConfigDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoro {
namespace {

// Runs the Bluetooth dialog of a music player through a rename, a new PIN, switching the PIN off
// and removing a device, against a simulated board. Each click sends a command; the board changes
// its own configuration and answers, and a bridge in the test hands that answer to the player,
// whose signal brings it to the dialog. The checks therefore look at both ends, and wait wherever
// a change still has to travel. The steps share one dialog and one board, so their order matters.
TEST(BluetoothEndToEnd, ChangesMadeInTheDialogReachTheBoardAndShowAsTheBoardReportsThem) {
    test::SimulatedBoardWorld board;
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto player = board.world->item<MusicPlayer>(ItemTypes::musicPlayer);
    boardsim::SimulatedMusicBluetooth& bluetooth = board.simulator->musicBluetooth();
    // The board's Bluetooth answers, as the board sent them, handed to the player's listeners.
    QObject bridge;
    // The bridge is the connection's context object: the connection ends with it, before the
    // player and the Bluetooth reference that the lambda uses go out of scope.
    QObject::connect(board.simulator.get(), &boardsim::BoardSimulator::handled, &bridge,
                     [&](CommandTypes type) {
                         // The signal also reports other commands, and passing on the last answer
                         // after one of those would replay an old Bluetooth report.
                         const CommandTypes asked[] = {CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST,
                                                       CommandTypes::COMM_AUDIO_BT_CHANGE_NAME,
                                                       CommandTypes::COMM_AUDIO_BT_CHANGE_PIN,
                                                       CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE};
                         if (std::find(std::begin(asked), std::end(asked), type) == std::end(asked))
                             return;
                         // There may be no answer yet, and then nothing is passed on.
                         if (const auto& answer = bluetooth.lastAnswer())
                             Q_EMIT player->bluetoothConfigReplied(answer->body);
                     });
    const auto received = [&](CommandTypes type) { return board.simulator->received(type); };

    test::DialogOverWindow over{{1280, 800}};
    const Language language = Language::English;
    const ItemDialogContext context{test::darkColors(), language, board.app().snackbar(),
                                    board.app().itemRenames()};
    auto* dialog = new BluetoothConfigDialog(player, context);
    over.open(dialog);
    // The checks below read the configuration, which is empty until the first report has arrived.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->config().has_value(); }));
    const std::string oldName = "Halvoro Music " + std::to_string(player->on);
    EXPECT_EQ(dialog->config()->name, oldName);
    EXPECT_EQ(dialog->deviceRows().size(), 2u);

    // A failed assertion in here leaves only the lambda, which is why its calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE.
    const auto enter = [](const QString& text) {
        auto* input = test::waitShown<RenameDialog>();
        ASSERT_NE(input, nullptr);
        input->field()->setText(text);
        input->confirmButton()->click();
    };
    dialog->nameButton()->click();
    ASSERT_NO_FATAL_FAILURE(enter(QStringLiteral("Living room")));
    // The board is checked before the dialog, so a failure tells a command that never arrived from
    // a report that never came back.
    ASSERT_TRUE(
        test::waitUntil([&] { return bluetooth.config(player->on)["name"] == "Living room"; }));
    ASSERT_TRUE(test::waitUntil([&] {
        return dialog->nameButton()->label()->text().contains(QStringLiteral("Living room"));
    })) << "the board's success makes the dialog ask, and its report shows";

    dialog->pinButton()->click();
    ASSERT_NO_FATAL_FAILURE(enter(QStringLiteral("246810")));
    ASSERT_TRUE(test::waitUntil([&] { return dialog->config()->pin == "246810"; }));
    EXPECT_EQ(bluetooth.config(player->on)["pin"], "246810");

    dialog->withoutPinButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->withoutPinCheck()->isChecked(); }));
    EXPECT_EQ(bluetooth.config(player->on)["isSecure"], false);

    // Opening the dialog and the earlier changes have already caused requests, so only a count
    // taken now can show that the removal leads to another one.
    const int asked = received(CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST);
    dialog->deleteButtons().at(0)->click();
    auto* confirm = test::waitShown<ConfirmationDialog>();
    ASSERT_NE(confirm, nullptr);
    // The button is found by its caption, which has to pass through uiText just as the shown text
    // does in order to match.
    for (QPushButton* button : confirm->findChildren<QPushButton*>())
        if (button->text() == uiText(AppLocalizations(language).ok())) button->click();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->deviceRows().size() == 1; }));
    EXPECT_EQ(bluetooth.config(player->on)["devices"].size(), 1u);
    EXPECT_GT(received(CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST), asked);
}

} // namespace
} // namespace halvoro
