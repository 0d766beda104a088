// A remote key trigger learned in its dialog from the simulated main board's universal remotes
// over loopback UDP: the board's remotes are told to listen, answer with the key pressed in
// their reach, and the trigger holds that key's code. And a remote key action chosen on the
// remote's drawn keys, whose code the board then asks for when the action runs.
#include "../../toolkit/DialogWindow.h"
#include "BoardSimulator.h"
#include "ProgramWorld.h"
#include "SimulatedUniversalRemote.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/RemoteList.h"
#include "core/model/remote/URRemote.h"
#include "core/model/scenario/program/actions/ThenRemote.h"
#include "core/model/scenario/program/conditions/RemoteCondition.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/remote/layouts/KeyButton.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/actions/RemoteThenDialog.h"
#include "ui/scenario/program/conditions/RemoteConditionDialog.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(RemoteKeyEndToEnd, ATriggerLearnsTheKeyPressedAtTheBoardsRemote) {
    test::SimulatedBoardWorld board;
    board.boardItems = Json::array(
        {Json{{"id", test::itemIdOf(ItemTypes::universalIrRemote)}, {"kind", "universalIrRemote"}},
         Json{{"id", test::itemIdOf(ItemTypes::universalRfRemote)},
              {"kind", "universalRfRemote"}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    board.app().language() = Language::English;
    const ThemeColors colors = ThemeColors::forMode(true);
    const ProgramDialogContext context = test::programContext(board.app(), colors);
    RemoteCondition record;
    int handed = 0;
    test::DialogOverWindow over{QSize(1280, 800)};
    auto* dialog = dynamic_cast<RemoteConditionDialog*>(
        conditionDialog(record, {context, board.world->user().buildings.at(0), true,
                                 [&](SmartScenarioCondition&) { ++handed; }}));
    ASSERT_TRUE(dialog);
    over.open(dialog);
    const std::vector<std::int64_t> pressed(
        std::begin(boardsim::SimulatedUniversalRemote::kPressedKey),
        std::end(boardsim::SimulatedUniversalRemote::kPressedKey));
    ASSERT_TRUE(test::waitUntil([&] { return record.data == pressed; }));
    EXPECT_EQ(dialog->prompt()->text(), QStringLiteral("remote code received"));
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(over.closed());
    ASSERT_TRUE(test::waitUntil([&] { return handed == 1; }));
    EXPECT_EQ(record.data, pressed);
}

// The action's key is chosen by a long press on the plus of the remote's Volume column; when the
// program runs it, the board, which lacks the code, asks for it and gets it from the remote's
// queue as its raw code file, plays it and acknowledges.
TEST(RemoteKeyEndToEnd, AnActionsKeyChosenOnTheDrawnRemoteIsTheCodeTheBoardGetsWhenItRuns) {
    test::SimulatedBoardWorld board;
    const std::int64_t irItem = test::itemIdOf(ItemTypes::universalIrRemote);
    board.boardItems = Json::array({Json{{"id", irItem}, {"kind", "universalIrRemote"}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    board.app().language() = Language::English;
    const std::shared_ptr<Building> building = board.world->user().buildings.at(0);
    URRemote tv(0, irItem, "TV", 0);
    URRow row;
    row.layouts = {URLayout::fromType(URLayouts::Power), URLayout::fromType(URLayouts::Volume)};
    row.layouts[1].keys[0].data = {9000, 4500, 560, 1690};
    row.layouts[1].keys[0].v = 3;
    tv.rows.push_back(row);
    building->remotes.take(RemoteList::fromJson(Json::array({tv.toJson()})), 1);
    const URKey& volumeUp = tv.rows[0].layouts[1].keys[0];

    const ThemeColors colors = ThemeColors::forMode(true);
    const ProgramDialogContext context = test::programContext(board.app(), colors);
    ThenRemote record;
    test::DialogOverWindow over{QSize(1280, 800)};
    auto* dialog = dynamic_cast<RemoteThenDialog*>(thenDialog(record, {context, building}));
    ASSERT_TRUE(dialog);
    over.open(dialog);
    ASSERT_EQ(dialog->tiles().size(), 1u);
    QTest::mouseClick(dialog->tiles().at(0), Qt::LeftButton);
    KeyButton* plus = nullptr;
    for (QAbstractButton* key : dialog->keys())
        if (auto* button = qobject_cast<KeyButton*>(key); button && button->symbol() == Symbol::Add)
            plus = button;
    ASSERT_TRUE(plus);
    QTest::mousePress(plus, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return record.command.has_value(); }));
    QTest::mouseRelease(plus, Qt::LeftButton);
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(over.closed());
    EXPECT_EQ(record.remoteButtonName, "VolumeUp");
    ASSERT_TRUE(record.longPress());

    // The board runs the action: it has only the key's id and version and asks for the code.
    auto item = findUniversalRemote(*building, irItem);
    ASSERT_TRUE(item);
    ASSERT_EQ(item->sendQueue.size(), 1u);
    item->sendTelegramCommand(*record.command);
    ASSERT_TRUE(test::waitUntil([&] {
        return item->sendStatus == UniversalRemote::acknowledged && item->sendQueue.empty();
    }));
    const auto file = board.simulator->fileStore().get(QStringLiteral("/0:/rawRemote"));
    ASSERT_TRUE(file.has_value());
    const Json stored = parseJson(file->chopped(1).toStdString());
    EXPECT_EQ(stored["com"], 6);
    EXPECT_EQ(stored["keyId"], volumeUp.id);
    EXPECT_EQ(stored["v"], 3);
    EXPECT_EQ(stored["data"], Json(volumeUp.data));
}

} // namespace
} // namespace halvoro
