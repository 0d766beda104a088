// A remote key trigger learned in its dialog from the simulated main board's universal remotes
// over loopback UDP: the board's remotes are told to listen, answer with the key pressed in
// their reach, and the trigger holds that key's code.
#include "../../toolkit/DialogWindow.h"
#include "BoardSimulator.h"
#include "ProgramWorld.h"
#include "SimulatedUniversalRemote.h"
#include "core/model/scenario/program/conditions/RemoteCondition.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/scenario/program/ProgramDialogs.h"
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

} // namespace
} // namespace halvoro
