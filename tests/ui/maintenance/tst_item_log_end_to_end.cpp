// A thermostat's week of readings kept by the simulated board on loopback UDP: from the building
// menu's Logs the window opens the log manager, whose row opens the thermostat's log viewer; the
// viewer asks the board, which answers in pages, and shows the week as a chart and as a list.
// The pictures of that week in each language.
#include "app/AppWindow.h"
#include "core/model/building/BuildingController.h"
#include "core/model/item/Item.h"
#include "core/protocol/CommandTypes.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/maintenance/LogManagerDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/ThemeManager.h"
#include "ui/uikit/BuildingMenu.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ScreenshotGallery.h"
#include "ui/uikit/ShownAppWindow.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

constexpr int kLogWeekHours = 7 * 24;

// A reading an hour for the week before now, the temperature rising through each day.
Json boardWeekOfReadings(std::int64_t nowSeconds) {
    Json entries = Json::array();
    for (int hour = kLogWeekHours - 1; hour >= 0; --hour)
        entries.push_back(Json{{"t", nowSeconds - hour * 3600},
                               {"temp", 18 + (hour % 24) / 2},
                               {"hum", 35 + hour % 10}});
    return entries;
}

QLineSeries* logChartLine(QChartView* view) {
    for (QAbstractSeries* series : view->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(series)) return line;
    return nullptr;
}

struct LoggedBoard {
    test::SimulatedBoardWorld board;
    std::int64_t thermostatId = test::itemIdOf(ItemTypes::thermostat);
    std::int64_t now = QDateTime::currentSecsSinceEpoch();

    void start() {
        board.boardItems = Json::array({Json{{"id", thermostatId}, {"temp", 22}, {"hum", 40}}});
        board.boardLogs = Json{{std::to_string(thermostatId), boardWeekOfReadings(now)}};
        ASSERT_NO_FATAL_FAILURE(
            board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    }
    std::shared_ptr<Item> thermostat() { return board.world->building().findItem(thermostatId); }
};

TEST(ItemLogEndToEnd, TheMenusLogsShowTheBoardsWeekAsAChartAndAList) {
    LoggedBoard world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    Application& app = world.board.app();
    test::ShownAppWindow shown(app, {1280, 800});
    AppWindow& window = shown.window;
    app.buildingController().selectedBuildingId = world.board.world->building().id;
    auto* menu = test::openBuildingMenu(window, app.routes());
    ASSERT_TRUE(menu);
    const int programsAsked =
        world.board.simulator->received(CommandTypes::COMM_BR_GET_SMART_SCENES);
    QTest::mouseClick(menu->entryButton(BuildingFeature::Logs), Qt::LeftButton);

    auto* manager = test::waitForDialogWidget<LogManagerDialog>(&window);
    ASSERT_TRUE(manager);
    // Opening it refreshes the building's programs from the board.
    EXPECT_TRUE(test::waitUntil([&] {
        return world.board.simulator->received(CommandTypes::COMM_BR_GET_SMART_SCENES) >
               programsAsked;
    }));
    const std::int64_t hall = world.thermostat()->regionId;
    QTest::mouseClick(manager->regionHeader(hall), Qt::LeftButton);
    QAbstractButton* row = nullptr;
    for (QAbstractButton* each : manager->itemRows(hall))
        if (each->property("itemId").toLongLong() == world.thermostatId) row = each;
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton);

    auto* log = test::waitForDialogWidget<LogDialog>(&window);
    ASSERT_TRUE(log);
    // The board's answer comes in two pages; the second adds to the first.
    ASSERT_TRUE(test::waitUntil([&] { return world.thermostat()->logs.size() == kLogWeekHours; }));
    EXPECT_GE(world.board.simulator->received(CommandTypes::COMM_SYS_GET_LOGS), 1);
    ASSERT_TRUE(test::waitUntil([&] { return log->chart() && logChartLine(log->chart()); }));
    QLineSeries* line = logChartLine(log->chart());
    ASSERT_EQ(line->count(), kLogWeekHours);
    EXPECT_EQ(qint64(line->at(0).x()), (world.now - (kLogWeekHours - 1) * 3600) * 1000);
    EXPECT_EQ(line->at(kLogWeekHours - 1).y(), 18) << "the newest reading last";

    log->viewToggle()->click();
    ASSERT_TRUE(log->list());
    ASSERT_EQ(log->list()->count(), kLogWeekHours);
    EXPECT_EQ(log->list()->subtitle(0), logTimeText(world.now));
    EXPECT_EQ(log->list()->label(0), QStringLiteral("18"));
}

TEST(ItemLogEndToEndScreens, TheBoardsWeekAsAChart) {
    LoggedBoard world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    const auto item = world.thermostat();
    test::ScreenshotGallery::shootDialog(
        "item-log-week", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            // What the board answers this opening, not what the last one left.
            item->logs.clear();
            DialogRoute::open(window,
                              new LogDialog(item, ThemeColors::forMode(true), texts.language()));
        },
        [&](QWidget* shown, const AppLocalizations&) {
            auto* log = qobject_cast<LogDialog*>(shown);
            ASSERT_TRUE(log);
            // Each opening asks the board again; its answer draws the week.
            ASSERT_TRUE(test::waitUntil([&] {
                return item->logs.size() == kLogWeekHours && log->chart() &&
                       logChartLine(log->chart()) &&
                       logChartLine(log->chart())->count() == kLogWeekHours &&
                       log->chart()->isVisible();
            }));
            EXPECT_GT(log->chart()->width(), 600);
            test::expectShows(shown, LogDialog::dayButtonText("از ", log->window().start.date()));
            test::expectShows(shown, LogDialog::dayButtonText("تا ", QDate::currentDate()));
        });
}

} // namespace
} // namespace halvoro
