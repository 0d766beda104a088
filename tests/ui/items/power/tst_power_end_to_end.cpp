// The voltage manager against the simulated board on loopback UDP: it polls the protector while
// it shows, follows the mains as they wander, sees the backup take over when the mains leave the
// limits, and moves a limit at the board.
#include "../../toolkit/DialogWindow.h"
#include "../ShownWidget.h"
#include "BoardSimulator.h"
#include "core/model/items/power/Power.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/items/power/PowerDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pickers/NumberWheel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(PowerEndToEnd, ManagerPollsTheBoardsProtectorWhileItShowsAndMovesItsLimit) {
    test::SimulatedBoardWorld board;
    const std::int64_t powerId = test::itemIdOf(ItemTypes::power);
    board.boardItems = Json::array({Json{{"id", powerId}, {"kind", "power"}, {"line", 226}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto power = board.world->item<Power>(ItemTypes::power);
    const auto boardState = [&](const char* key) {
        return board.simulator->items().state(powerId)->value(key, Json());
    };
    Application& app = board.app();
    const ThemeColors theme = ThemeColors::forMode(true);
    const Language language = Language::English;
    const ItemDialogContext context{theme, language, app.snackbar(), app.itemRenames()};
    test::DialogOverWindow over({1280, 800});

    openPowerManager(board.world->building(), &over.window, context);
    auto* dialog = test::waitShown<PowerDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return power->line >= 221 && power->line <= 231; }))
        << "the manager asked at once";
    const std::int64_t first = power->line;
    EXPECT_EQ(dialog->line()->text(), QString::number(first));
    ASSERT_TRUE(test::waitUntil([&] { return power->line != first; }))
        << "the next poll brings the mains as they wandered";
    EXPECT_EQ(dialog->line()->text(), QString::number(power->line));
    EXPECT_EQ(dialog->mainVolts()->text(), QStringLiteral("%1.0").arg(power->line));

    // The mains rise past the high limit: the backup takes over.
    board.simulator->changeItems(Json::array({Json{{"id", powerId}, {"line", 262}}}));
    ASSERT_TRUE(test::waitUntil([&] { return power->powerInUse == 2; }));
    EXPECT_GE(power->line, 257);
    const QString green = QStringLiteral("color: %1;").arg(cssColor(QColor(0x4C, 0xAF, 0x50)));
    EXPECT_EQ(dialog->backupTitle()->styleSheet(), green);

    // The high limit goes up to the top of its wheel: the mains are within it again.
    dialog->highWheel()->turn(PowerDialog::kHighTo - dialog->highWheel()->value());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return power->high == PowerDialog::kHighTo; }));
    EXPECT_EQ(boardState("high"), PowerDialog::kHighTo);
    ASSERT_TRUE(test::waitUntil([&] { return power->powerInUse == 1; }));
    EXPECT_EQ(dialog->mainTitle()->styleSheet(), green);
    EXPECT_EQ(dialog->highWheel()->value(), PowerDialog::kHighTo);

    // The poll is the manager's own, on the session's clock: it ends with the manager (the screen
    // tests step that clock through whole periods after a close).
    const QPointer<PowerDialog> closing(dialog);
    DialogRoute::closeEnclosing(dialog);
    ASSERT_TRUE(test::waitUntil([&closing] { return closing.isNull(); }));
    const int sent = board.simulator->received(CommandTypes::COMM_BR_SEND_TELEGRAM);
    test::runPending();
    EXPECT_EQ(board.simulator->received(CommandTypes::COMM_BR_SEND_TELEGRAM), sent)
        << "no poll after the manager closed";
}

} // namespace
} // namespace halvoro
