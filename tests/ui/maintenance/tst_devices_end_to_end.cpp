// The device list through the window against the simulated main board over loopback UDP: the
// building's feature menu opens it, the board's overview colours the address cards and sets the
// links shown, restart, identify and synchronise reach the board, and the board's confirmation of
// the rescue configuration takes the rescue button away. "Add Device" of the side menu finds
// simulated boards on their own loopback addresses and lists each uid once.
#include "app/AppWindow.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/protocol/CommandTypes.h"
#include "core/services/devices/DeviceMaintenance.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/BuildingActionBar.h"
#include "ui/building/BuildingPage.h"
#include "ui/dashboard/DashboardPage.h"
#include "ui/dashboard/SideMenu.h"
#include "ui/maintenance/devices/DevicesDialog.h"
#include "ui/maintenance/devices/FindDeviceDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/uikit/ShownAppWindow.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

constexpr std::int64_t kDevicesWiredBoard = 201;
constexpr std::int64_t kDevicesLanBoard = 202;

QWidget* devicesPanelOf(DevicesDialog& dialog, std::int64_t boardId) {
    for (std::size_t i = 0; QWidget* panel = dialog.panel(i); ++i)
        if (panel->property("boardId").toLongLong() == boardId) return panel;
    return nullptr;
}

std::size_t devicesIndexOf(const Building& building, std::int64_t boardId) {
    for (std::size_t i = 0; i < building.devices.size(); ++i)
        if (building.devices[i] && building.devices[i]->id == boardId) return i;
    return building.devices.size();
}

} // namespace

TEST(DevicesEndToEnd, TheFeatureMenuOpensTheListAndTheSimulatedBoardAnswersItsActions) {
    test::SimulatedBoardWorld board;
    board.boardDatabaseVersion = 4;
    board.accountDatabaseVersion = 4;
    board.adjustAccount = [](Json& account) {
        account["buildings"][0]["user_id"] = account["id"];
        Json& boards = account["buildings"][0]["devices"];
        boards.push_back(
            Json{{"id", kDevicesWiredBoard}, {"uid", "HV-WIRE-1"}, {"address", 4353}, {"dv", 9}});
        boards.push_back(
            Json{{"id", kDevicesLanBoard}, {"uid", "HV-LAN-2"}, {"address", 4354}, {"dv", 5}});
    };
    board.boardDevicesInfo =
        Json::array({Json{{"id", 100}, {"dv", 4}}, Json{{"id", kDevicesWiredBoard}, {"dv", 9}},
                     Json{{"id", kDevicesLanBoard}, {"dv", 3}, {"ip", "127.0.0.9"}}});
    ASSERT_NO_FATAL_FAILURE(board.start(test::BoardRoute::UdpWithKeys));
    Application& app = board.app();
    Building& building = board.world->building();
    building.technicalNames = true;
    test::ShownAppWindow shown(app, {1000, 800});
    AppWindow& window = shown.window;
    app.routes().replaceAll("/building");
    ASSERT_TRUE(test::waitUntil([&] { return window.navigator().currentRoute() == "/building"; }));
    auto* page = window.findChild<BuildingPage*>();
    ASSERT_TRUE(page);
    auto* bar = qobject_cast<BuildingActionBar*>(page->actionBar());
    ASSERT_TRUE(bar);
    QTest::mouseClick(bar->button(ActionBarButton::Menu), Qt::LeftButton);
    FeatureMenuDialog* menu = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (menu = window.findChild<FeatureMenuDialog*>()); }));
    QTest::mouseClick(menu->entryButton(BuildingFeature::Devices), Qt::LeftButton);
    DevicesDialog* dialog = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (dialog = window.findChild<DevicesDialog*>()); }));

    // The board's overview arrives: the list stops redrawing on its own and shows it.
    ASSERT_TRUE(test::waitUntil([&] { return !dialog->refreshing(); }));
    const struct {
        std::int64_t id;
        const char* card;
        const char* colour;
        StatusGlyph link;
    } boards[] = {{kDevicesWiredBoard, " : 1", "#009688", StatusGlyph::wiredTree},
                  {kDevicesLanBoard, " : 2", "#ef5350", StatusGlyph::wifi}};
    for (const auto& c : boards) {
        SCOPED_TRACE(c.id);
        QWidget* panel = devicesPanelOf(*dialog, c.id);
        ASSERT_TRUE(panel);
        auto* card = panel->findChild<QLabel*>(QStringLiteral("addressCard"));
        ASSERT_TRUE(card);
        // The window speaks Persian: "آدرس : 1".
        EXPECT_TRUE(card->text().endsWith(QString::fromLatin1(c.card)))
            << card->text().toStdString();
        EXPECT_TRUE(card->styleSheet().contains(QLatin1String(c.colour)));
        auto* link = panel->findChild<ConnectionStatus*>(QStringLiteral("connection"));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->view().glyph(), c.link);
    }

    // The wired board has no address of its own: its restart and blink go through the main
    // board, which hears them.
    const std::size_t wired = devicesIndexOf(building, kDevicesWiredBoard);
    dialog->setExpanded(wired, true);
    QWidget* panel = devicesPanelOf(*dialog, kDevicesWiredBoard);
    panel->findChild<QAbstractButton*>(QStringLiteral("restart"))->click();
    panel->findChild<QAbstractButton*>(QStringLiteral("identify"))->click();
    dialog->synchronizeAll()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        return board.simulator->received(CommandTypes::COMM_SYS_RESTART) == 1 &&
               board.simulator->received(CommandTypes::COMM_BR_IDENTIFY_DEVICE) == 1 &&
               board.simulator->received(CommandTypes::COMM_SYS_SYNC_DEVICE) == 1 &&
               board.simulator->received(CommandTypes::COMM_SYS_DEVICES_INFO) >= 2;
    }));

    // The main board confirms the rescue configuration: the button goes. (The overview's answer
    // drew the list anew.)
    panel = devicesPanelOf(*dialog, kDevicesWiredBoard);
    ASSERT_TRUE(panel);
    auto* rescue = panel->findChild<QAbstractButton*>(QStringLiteral("rescue"));
    ASSERT_TRUE(rescue);
    rescue->click();
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* now = devicesPanelOf(*dialog, kDevicesWiredBoard);
        return board.simulator->received(CommandTypes::COMM_SYS_SET_RESCUE_CONFIG) == 1 && now &&
               !now->findChild<QAbstractButton*>(QStringLiteral("rescue"));
    }));
    EXPECT_TRUE(dialog->expanded()[wired]) << "the panel stays open";
}

TEST(DevicesEndToEnd, AddDeviceListsTheSimulatedBoardsOnTheirOwnAddressesOncePerUid) {
    std::vector<std::unique_ptr<boardsim::BoardSimulator>> boards;
    boards.push_back(test::searchedBoard("127.0.0.2", 0, "HV-FREE-1", 0));
    const quint16 port = boards.front()->port();
    boards.push_back(test::searchedBoard("127.0.0.3", port, "HV-TAKEN-2", 12));
    // The same board answering from a second address.
    boards.push_back(test::searchedBoard("127.0.0.4", port, "HV-FREE-1", 0));

    const auto client = test::searchingApp(port);
    Application& app = client->app;
    test::ShownAppWindow shown(app, {1000, 800});
    AppWindow& window = shown.window;
    app.routes().replaceAll("/dashboard");
    DashboardPage* page = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (page = window.findChild<DashboardPage*>()); }));
    QTest::mouseClick(page->menuButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Every answer the search has heard, listed or not.
    int heard = 0;
    QObject::connect(&app.devices(), &DeviceMaintenance::boardFound, &window,
                     [&heard] { ++heard; });
    QAbstractButton* entry = page->sideMenu()->entry(SideMenu::Entry::addDevice);
    ASSERT_TRUE(entry);
    QTest::mouseClick(entry, Qt::LeftButton);
    FindDeviceDialog* dialog = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (dialog = window.findChild<FindDeviceDialog*>()); }));

    ASSERT_TRUE(test::waitUntil(
        [&] { return heard == 3 && dialog->findChildren<QWidget*>("foundBoard").size() == 2; }));
    // Searching again lists nobody twice.
    dialog->search();
    ASSERT_TRUE(test::waitUntil([&] { return heard == 6; }));
    QStringList uids;
    for (QWidget* card : dialog->findChildren<QWidget*>("foundBoard"))
        uids << card->findChild<FittedLabel*>("uid")->text();
    uids.sort();
    EXPECT_EQ(uids, (QStringList{"HV-FREE-1", "HV-TAKEN-2"}));
    EXPECT_EQ(dialog->found().boards().size(), 2u);
}

} // namespace halvoro
