// A level meter against the simulated board on loopback UDP: the board's tank fills over time,
// and the tile and the open dialog follow each report; a reading the board calls invalid turns
// the dialog's status red.
#include "../ItemScreens.h"
#include "../RegionTile.h"
#include "BoardSimulator.h"
#include "core/model/items/levelmeter/LevelMeter.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/levelmeter/LevelMeterDialog.h"
#include "ui/items/levelmeter/LevelMeterView.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(LevelMeterEndToEnd, TileAndDialogFollowTheBoardsTankAsItFills) {
    test::SimulatedBoardWorld board;
    const std::int64_t meterId = test::itemIdOf(ItemTypes::levelMeter);
    board.boardItems = Json::array(
        {Json{{"id", meterId}, {"kind", "levelMeter"}, {"level", 30}, {"stepPercent", 5}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto meter = board.world->item<LevelMeter>(ItemTypes::levelMeter);
    test::ItemInRegion region(board, meter);
    ASSERT_NE(region.tile, nullptr);
    auto* view = qobject_cast<LevelMeterView*>(region.tile->view());
    ASSERT_NE(view, nullptr) << "the meter draws its own tank";

    QTest::mouseClick(region.tile, Qt::LeftButton);
    LevelMeterDialog* dialog = nullptr;
    test::waitUntil(
        [&dialog] { return (dialog = test::shownWidget<LevelMeterDialog>()) != nullptr; });
    ASSERT_NE(dialog, nullptr) << "a tap opens the level dialog";
    ASSERT_TRUE(test::waitUntil([&] { return meter->level.has_value(); }));
    const std::int64_t first = *meter->level;
    EXPECT_GE(first, 30);
    EXPECT_EQ(test::withoutMarks(dialog->status()->text()), QStringLiteral("سطح: %1%").arg(first));

    // The board's tank rises by itself and says so.
    ASSERT_TRUE(test::waitUntil([&] { return meter->level && *meter->level > first; }));
    const std::int64_t later = *meter->level;
    EXPECT_EQ(later % 5, 0);
    EXPECT_EQ(test::withoutMarks(dialog->status()->text()), QStringLiteral("سطح: %1%").arg(later));
    EXPECT_TRUE(test::waitUntil([&] {
        return test::withoutMarks(view->text()) == QStringLiteral("%1%").arg(later);
    })) << "the tile follows";

    EXPECT_EQ(board.simulator->changeItems(Json::array({Json{{"id", meterId}, {"valid", false}}})),
              1);
    ASSERT_TRUE(test::waitUntil([&] { return !meter->valid; }));
    EXPECT_EQ(dialog->status()->text(), QStringLiteral("سطح: نامعتبر"));
}

} // namespace
} // namespace halvoro
