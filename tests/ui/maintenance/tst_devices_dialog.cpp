// The device list, the board search and a board's Wi-Fi: what opening asks, the address card's
// colours and links after the main board's overview, where restart, identify and synchronise go,
// how panels open and close, the four disconnect sends, the search cards, and the pictures in
// fa, en and ar.
#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Version.h"
#include "core/protocol/CommandTypes.h"
#include "core/services/AuthenticationManagement.h"
#include "core/services/ServiceManager.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "ui/building/BuildingWorld.h"
#include "ui/maintenance/devices/DeviceWifiDialog.h"
#include "ui/maintenance/devices/DevicesDialog.h"
#include "ui/maintenance/devices/FindDeviceDialog.h"
#include "ui/toolkit/controls/ExpandableSection.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

struct DevicesWorld : test::BuildingWorld {
    DevicesWorld() { building().isAdmin = true; }
    Application& application() { return app().app; }
    KnxDevice& main() { return world.mainBoard(); }
    KnxDevice& other() { return world.otherBoard(); }
    DevicesDialog* open(Language shown, QWidget* over, std::shared_ptr<const User> user = {},
                        NetworkImageClient* images = nullptr, std::string webSite = {}) {
        Application& a = application();
        return DevicesDialog::open(over, buildingPtr(),
                                   {.devices = a.devices(),
                                    .sessions = a.boardSessions(),
                                    .clock = app().clock,
                                    .theme = colors,
                                    .language = shown,
                                    .user = std::move(user),
                                    .openWifi = {},
                                    .images = images,
                                    .webSite = std::move(webSite)});
    }
    std::size_t indexOf(const KnxDevice& board) {
        const auto& boards = building().devices;
        for (std::size_t i = 0; i < boards.size(); ++i)
            if (boards[i].get() == &board) return i;
        return boards.size();
    }
    ManualConnectionParts manualParts(Language shown) {
        Application& a = application();
        return {a.buildingSettings().wifi(), a.snackbar(), app().clock, colors, shown};
    }
    FindDeviceDialog* find(Language shown, QWidget* over) {
        return FindDeviceDialog::open(over, {.devices = application().devices(),
                                             .manual = manualParts(shown),
                                             .webSite = "https://example.test",
                                             .openLink = {},
                                             .raiseError = {}});
    }
    // The main board's overview: `reported` database versions and links by board.
    void overview(std::int64_t mainDv, std::int64_t otherDv, ConnectionMode otherLink) {
        BoardSessions& sessions = application().boardSessions();
        sessions.of(main()).reportToFill().dv = mainDv;
        sessions.of(other()).reportToFill().dv = otherDv;
        sessions.of(other()).reportToFill().viaMainBoard = otherLink;
        Q_EMIT application().boardLink().devicesReported(main());
    }
    std::vector<std::int64_t> syncIds() {
        std::vector<std::int64_t> ids;
        for (const auto& one : app().sent.of(CommandTypes::COMM_SYS_SYNC_DEVICE))
            ids.push_back(one.json.at("id").get<std::int64_t>());
        return ids;
    }
};

QWidget* devicesChild(QWidget* panel, const char* name) {
    return panel->findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

TEST(DevicesDialog, OpeningAsksTheMainBoardAndRedrawsEveryThreeSecondsUntilItAnswers) {
    DevicesWorld s;
    QWidget window;
    window.resize(900, 900);
    DevicesDialog* dialog = s.open(Language::English, &window);
    test::expectShows(dialog, QStringLiteral("Devices"));
    const auto asked = s.app().sent.of(CommandTypes::COMM_SYS_DEVICES_INFO);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].device, &s.main());
    QWidget* first = dialog->panel(0);
    s.app().clock.advance(3000);
    EXPECT_TRUE(dialog->refreshing());
    EXPECT_NE(dialog->panel(0), first) << "redrawn after 3 s";
    s.overview(1, 0, ConnectionMode::NotConnected);
    EXPECT_FALSE(dialog->refreshing());
    first = dialog->panel(0);
    s.app().clock.advance(3000);
    EXPECT_EQ(dialog->panel(0), first) << "no more redraws once answered";
}

// A building that names no main board: nothing is asked, the list keeps redrawing every 3 s,
// and synchronise, restart and identify of a board without an address, and its rescue, send
// nothing.
TEST(DevicesDialog, WithoutAMainBoardNothingIsSentAndTheListKeepsRedrawing) {
    DevicesWorld s;
    s.building().technicalNames = true;
    s.building().deviceId = 0;
    s.other().dv = 5;
    QWidget window;
    window.resize(900, 900);
    DevicesDialog* dialog = s.open(Language::English, &window);
    const std::size_t index = s.indexOf(s.other());
    for (int redraws = 0; redraws < 2; ++redraws) {
        QWidget* before = dialog->panel(index);
        s.app().clock.advance(DevicesDialog::kRefreshMs);
        EXPECT_NE(dialog->panel(index), before) << redraws;
    }
    EXPECT_TRUE(dialog->refreshing());
    EXPECT_EQ(s.app().sent.count(CommandTypes::COMM_SYS_DEVICES_INFO), 0u);
    dialog->setExpanded(index, true);
    QWidget* panel = dialog->panel(index);
    s.app().sent.all.clear();
    dialog->synchronizeAll()->click();
    for (const char* action : {"synchronize", "restart", "identify", "rescue"}) {
        auto* button = panel->findChild<QAbstractButton*>(QString::fromLatin1(action));
        ASSERT_TRUE(button) << action;
        button->click();
    }
    EXPECT_TRUE(s.app().sent.all.empty());
}

// A board whose versions disagree synchronises alone: the overview is asked again, then the
// main board is told the board's id.
TEST(DevicesDialog, OneBoardsSynchronizeAsksTheOverviewThenSendsItsId) {
    DevicesWorld s;
    s.other().dv = 5;
    QWidget window;
    window.resize(900, 900);
    DevicesDialog* dialog = s.open(Language::English, &window);
    const std::size_t index = s.indexOf(s.other());
    dialog->setExpanded(index, true);
    s.app().sent.all.clear();
    dialog->panel(index)->findChild<QAbstractButton*>("synchronize")->click();
    ASSERT_EQ(s.app().sent.all.size(), 2u);
    EXPECT_EQ(s.app().sent.all[0].type, CommandTypes::COMM_SYS_DEVICES_INFO);
    EXPECT_EQ(s.app().sent.all[0].device, &s.main());
    EXPECT_EQ(s.syncIds(), std::vector<std::int64_t>{s.other().id});
    EXPECT_EQ(s.app().sent.of(CommandTypes::COMM_SYS_SYNC_DEVICE)[0].device, &s.main());
}

TEST(DevicesDialog, AddressCardColourAndLinkFollowTheOverview) {
    struct Case {
        const char* name;
        std::int64_t otherDv, reported;
        ConnectionMode link;
        bool teal;
    };
    const std::vector<Case> cases{
        {"versions agree", 5, 5, ConnectionMode::Wire, true},
        {"never reported", 5, 0, ConnectionMode::NotConnected, false},
        {"older reported, on the network", 5, 4, ConnectionMode::Local, false},
    };
    for (const Case& c : cases) {
        DevicesWorld s;
        s.other().dv = c.otherDv;
        s.other().address = 4353;
        QWidget window;
        window.resize(900, 900);
        DevicesDialog* dialog = s.open(Language::English, &window);
        s.overview(s.main().dv, c.reported, c.link);
        const auto& boards = s.building().devices;
        const auto index = static_cast<std::size_t>(
            std::find_if(boards.begin(), boards.end(),
                         [&](const auto& board) { return board.get() == &s.other(); }) -
            boards.begin());
        auto* card = qobject_cast<QLabel*>(devicesChild(dialog->panel(index), "addressCard"));
        ASSERT_NE(card, nullptr) << c.name;
        EXPECT_EQ(card->text(), "Address : 1") << c.name;
        EXPECT_EQ(card->styleSheet().contains("#009688"), c.teal) << c.name;
        EXPECT_EQ(card->styleSheet().contains("#ef5350"), !c.teal) << c.name;
        EXPECT_EQ(s.application().devices().shownConnection(s.other()), c.link) << c.name;
        dialog->setExpanded(index, true);
        QWidget* panel = dialog->panel(index);
        EXPECT_EQ(devicesChild(panel, "inSync") != nullptr, c.teal) << c.name;
        EXPECT_EQ(devicesChild(panel, "synchronize") != nullptr, !c.teal) << c.name;
    }
}

TEST(DevicesDialog, ActionsGoWhereTheyShould) {
    DevicesDialog* dialog = nullptr;
    DevicesWorld s;
    s.building().technicalNames = true;
    QWidget window;
    window.resize(900, 900);
    dialog = s.open(Language::English, &window);
    const auto& boards = s.building().devices;
    std::size_t mainIndex = 0, otherIndex = 0;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (boards[i].get() == &s.main()) mainIndex = i;
        if (boards[i].get() == &s.other()) otherIndex = i;
    }
    dialog->setExpanded(mainIndex, true);
    dialog->setExpanded(otherIndex, true);
    EXPECT_EQ(devicesChild(dialog->panel(mainIndex), "wifi"), nullptr);
    EXPECT_NE(devicesChild(dialog->panel(mainIndex), "mainTag"), nullptr);
    EXPECT_NE(devicesChild(dialog->panel(otherIndex), "wifi"), nullptr);
    EXPECT_NE(devicesChild(dialog->panel(otherIndex), "rescue"), nullptr);

    // No address known: restart and identify go through the main board.
    qobject_cast<QToolButton*>(devicesChild(dialog->panel(otherIndex), "restart"))->click();
    qobject_cast<QToolButton*>(devicesChild(dialog->panel(otherIndex), "identify"))->click();
    auto restarts = s.app().sent.of(CommandTypes::COMM_SYS_RESTART);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].device, &s.main());
    EXPECT_EQ(restarts[0].json.at("id"), s.other().id);
    EXPECT_EQ(restarts[0].json.at("resetAll"), false);
    const auto identified = s.app().sent.of(CommandTypes::COMM_BR_IDENTIFY_DEVICE);
    ASSERT_EQ(identified.size(), 1u);
    EXPECT_EQ(identified[0].device, &s.main());
    EXPECT_EQ(identified[0].json.at("uid"), s.other().uid);
    // Known: straight to the board.
    s.application().boardSessions().of(s.other()).setBoardAddress(QHostAddress("127.0.0.3"));
    qobject_cast<QToolButton*>(devicesChild(dialog->panel(otherIndex), "restart"))->click();
    restarts = s.app().sent.of(CommandTypes::COMM_SYS_RESTART);
    ASSERT_EQ(restarts.size(), 2u);
    EXPECT_EQ(restarts[1].device, &s.other());

    // The left bar synchronises every board: the overview again, then id 0.
    s.app().sent.all.clear();
    dialog->synchronizeAll()->click();
    EXPECT_EQ(s.app().sent.count(CommandTypes::COMM_SYS_DEVICES_INFO), 1u);
    EXPECT_EQ(s.syncIds(), std::vector<std::int64_t>{0});

    // Collapsing one of two open panels closes them all.
    dialog->setExpanded(mainIndex, false);
    for (const bool open : dialog->expanded())
        EXPECT_FALSE(open);
}

TEST(DevicesDialog, RescueOnlyForStaffWithTechnicalNamesUntilTheBoardHasIt) {
    struct Case {
        const char* name;
        bool admin;
        const char* role;
        bool technical, confirmed, shown;
    };
    for (const Case& c :
         std::vector<Case>{{"administrator", true, "", true, false, true},
                           {"an agent of the staff", false, "agent", true, false, true},
                           {"technical names off", true, "", false, false, false},
                           {"plain user", false, "", true, false, false},
                           {"confirmed by the main board", true, "", true, true, false}}) {
        DevicesWorld s;
        s.building().isAdmin = c.admin;
        s.building().technicalNames = c.technical;
        auto user = std::make_shared<User>();
        user->role = c.role;
        if (c.confirmed)
            s.application().boardSessions().of(s.other()).reportToFill().rescueConfigApplied = true;
        QWidget window;
        window.resize(900, 900);
        DevicesDialog* dialog = s.open(Language::English, &window, user);
        const std::size_t index = s.indexOf(s.other());
        dialog->setExpanded(index, true);
        EXPECT_EQ(devicesChild(dialog->panel(index), "rescue") != nullptr, c.shown) << c.name;
    }
}

// Pressing the rescue button asks the main board; its answer "r" 0 with the board's uid takes the
// button away at once.
TEST(DevicesDialog, TheMainBoardsConfirmationTakesTheRescueButtonAway) {
    DevicesWorld s;
    s.building().technicalNames = true;
    QWidget window;
    window.resize(900, 900);
    DevicesDialog* dialog = s.open(Language::English, &window);
    const std::size_t index = s.indexOf(s.other());
    dialog->setExpanded(index, true);
    auto* rescue = qobject_cast<QToolButton*>(devicesChild(dialog->panel(index), "rescue"));
    ASSERT_TRUE(rescue);
    rescue->click();
    const auto asked = s.app().sent.of(CommandTypes::COMM_SYS_SET_RESCUE_CONFIG);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].device, &s.main());
    EXPECT_EQ(asked[0].json.at("uid"), s.other().uid);
    s.application().boardMessages().route(
        test::boardMessage(&s.main(), CommandTypes::COMM_SYS_SET_RESCUE_CONFIG,
                           Json{{"r", 0}, {"uid", s.other().uid}}.dump()));
    EXPECT_EQ(devicesChild(dialog->panel(index), "rescue"), nullptr);
    EXPECT_TRUE(dialog->expanded()[index]);
}

// The product picture of the board's catalogue version, 80 square in a window wider than 500
// and 50 in a narrower one; the default picture without a version or when the picture cannot be
// had.
TEST(DevicesDialog, ProductPicturesOrTheDefault) {
    QTemporaryDir site;
    ASSERT_TRUE(QDir(site.path()).mkpath(QStringLiteral("api/products/displayImage")));
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(site.filePath(QStringLiteral("api/products/displayImage/7")), "PNG"));
    QTemporaryDir cacheFolder;
    NetworkImageCache cache(cacheFolder.path());
    NetworkImageIO images(cache);
    struct Case {
        const char* name;
        std::int64_t productId;
        int windowWidth, side;
        bool loads;
    };
    for (const Case& c : std::vector<Case>{{"its picture, wide", 7, 900, 80, true},
                                           {"its picture, narrow", 7, 480, 50, true},
                                           {"no picture to be had", 8, 900, 80, false},
                                           {"no catalogue version", 0, 900, 80, false}}) {
        SCOPED_TRACE(c.name);
        DevicesWorld s;
        if (c.productId) {
            auto version = std::make_shared<Version>();
            version->id = 55;
            version->productId = c.productId;
            s.app().app.auth().user->versions.push_back(version);
            s.other().versionId = 55;
        } else {
            s.other().versionId = 987654;
        }
        QWidget window;
        window.resize(c.windowWidth, 900);
        DevicesDialog* dialog = s.open(Language::English, &window, {}, &images,
                                       QUrl::fromLocalFile(site.path()).toString().toStdString());
        QWidget* picture = devicesChild(dialog->panel(s.indexOf(s.other())), "productPicture");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), QSize(c.side, c.side));
        auto* loaded = qobject_cast<NetworkImage*>(picture);
        if (!c.productId) {
            EXPECT_EQ(loaded, nullptr);
            EXPECT_NE(qobject_cast<AssetImage*>(picture), nullptr);
            continue;
        }
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(test::waitUntil([&] { return loaded->shown().has_value(); }));
        EXPECT_EQ(loaded->showsDefault(), !c.loads);
    }
}

// The main board's tag reads upwards, a quarter turn; panels open and close over 500 ms, and a
// list drawn anew keeps its open panels open without opening them again.
TEST(DevicesDialog, TheMainTagIsTurnedAndPanelsSlideOpen) {
    DevicesWorld s;
    QWidget window;
    window.resize(900, 900);
    DevicesDialog* dialog = s.open(Language::English, &window);
    const std::size_t index = s.indexOf(s.main());
    auto* tag = qobject_cast<QLabel*>(devicesChild(dialog->panel(index), "mainTag"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->accessibleName(), "Main Device");
    EXPECT_GT(tag->pixmap().height(), tag->pixmap().width());

    ExpandableSection* section = dialog->section(index);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->animation().duration(), 500);
    dialog->setExpanded(index, true);
    EXPECT_EQ(section->animation().state(), QAbstractAnimation::Running);
    ASSERT_TRUE(test::waitUntil([&] { return section->sizeFactor() == 1.0; }));
    dialog->redraw();
    ExpandableSection* drawnAgain = dialog->section(index);
    EXPECT_EQ(drawnAgain->sizeFactor(), 1.0);
    EXPECT_EQ(drawnAgain->animation().state(), QAbstractAnimation::Stopped);
}

TEST(DeviceWifiDialog, ShowsOnlyItsBoardAndDisconnectsFourWays) {
    DevicesWorld s;
    QWidget window;
    window.resize(900, 700);
    auto* dialog =
        DeviceWifiDialog::open(&window, s.other(), &s.main(), s.manualParts(Language::English));
    test::expectShows(dialog, QStringLiteral("Wifi"));
    const auto asked = s.app().sent.of(CommandTypes::COMM_SYS_WIFI_INFO);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].device, &s.other());
    EXPECT_EQ(asked[0].forcedTo, ConnectionMode::Local);
    EXPECT_EQ(asked[1].forcedTo, ConnectionMode::Internet);
    test::expectShows(dialog, QStringLiteral("SSID"));
    test::expectShows(dialog, QStringLiteral("Not connected"));

    const Json reply{{"mac", "24:6F:28:00:00:02"},
                     {"connected", true},
                     {"ssid", "Home"},
                     {"pass", "secret phrase"},
                     {"list", Json::array()}};
    s.application().serviceManager().espManager.handleCommand(
        s.main(), CommandTypes::COMM_SYS_WIFI_INFO, reply);
    EXPECT_FALSE(dialog->state().mac) << "the main board's reply is not this board's";
    s.application().serviceManager().espManager.handleCommand(
        s.other(), CommandTypes::COMM_SYS_WIFI_INFO, reply);
    EXPECT_EQ(dialog->state().mac, "24:6F:28:00:00:02");

    s.app().sent.all.clear();
    ASSERT_TRUE(s.application().buildingSettings().wifi().disconnectBoard(s.other(), &s.main()));
    const auto sends = s.app().sent.of(CommandTypes::COMM_SYS_WIFI_DISCONNECT);
    ASSERT_EQ(sends.size(), 4u);
    const std::vector<std::pair<KnxDevice*, ConnectionMode>> expected{
        {&s.other(), ConnectionMode::Local},
        {&s.other(), ConnectionMode::Internet},
        {&s.main(), ConnectionMode::Local},
        {&s.main(), ConnectionMode::Internet}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sends[i].device, expected[i].first) << i;
        EXPECT_EQ(sends[i].forcedTo, expected[i].second) << i;
        EXPECT_EQ(sends[i].json.at("uid"), s.other().uid) << i;
    }
}

// A board's network is the administrator's: anyone else is told so, and nothing is sent.
TEST(DeviceWifiDialog, AnyoneButTheAdministratorIsToldAndNothingIsSent) {
    DevicesWorld s;
    s.building().isAdmin = false;
    CapturedSnackbars said(s.application().snackbar());
    QWidget window;
    window.resize(900, 700);
    auto* dialog =
        DeviceWifiDialog::open(&window, s.other(), &s.main(), s.manualParts(Language::English));
    dialog->findChild<QAbstractButton*>("refresh")->click();
    EXPECT_EQ(s.app().sent.count(CommandTypes::COMM_SYS_WIFI_INFO), 0u);
    ASSERT_EQ(said.shown.size(), 2u) << "on opening and on the refresh";
    EXPECT_EQ(said.shown[0].second,
              "Only the building's administrator can reach the devices' Wi-Fi");
}

TEST(FindDeviceDialog, ListsEachUidOnceWithTheActionsItMayOffer) {
    DevicesWorld s;
    QWidget window;
    window.resize(900, 900);
    FindDeviceDialog* dialog = s.find(Language::English, &window);
    const auto searches = s.app().sent.of(CommandTypes::COMM_SEARCH_BOARD);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].forcedTo, ConnectionMode::Local);
    EXPECT_EQ(searches[0].json, Json::object());

    AuthenticationManagement& auth = s.application().serviceManager().authenticationManagement;
    Q_EMIT auth.boardSearchAnswered(Json{{"uid", "HV-FREE-1"}, {"qrCode", "Q1"}}, {});
    Q_EMIT auth.boardSearchAnswered(Json{{"uid", "HV-FREE-1"}, {"qrCode", "Q1"}}, {});
    Q_EMIT auth.boardSearchAnswered(Json{{"uid", "HV-TAKEN-2"}, {"buildingID", 12}}, {});
    // One of the user's own boards, of another building.
    const std::string mine = s.other().uid;
    Q_EMIT auth.boardSearchAnswered(Json{{"uid", mine}, {"buildingID", 12}, {"qrCode", ""}}, {});
    Q_EMIT auth.boardSearchAnswered(Json{{"qrCode", "no uid"}}, {});
    ASSERT_EQ(dialog->found().boards().size(), 3u);
    struct Case {
        const char* uid;
        bool registers, modem;
    };
    const std::vector<Case> cases{
        {"HV-FREE-1", true, true}, {"HV-TAKEN-2", false, false}, {mine.c_str(), false, true}};
    ASSERT_TRUE(
        test::waitUntil([&] { return dialog->findChildren<QWidget*>("foundBoard").size() == 3; }));
    for (QWidget* card : dialog->findChildren<QWidget*>("foundBoard")) {
        const QString uid = card->findChild<FittedLabel*>("uid")->text();
        for (const Case& c : cases)
            if (uid == c.uid) {
                EXPECT_EQ(card->findChild<QPushButton*>("register") != nullptr, c.registers)
                    << c.uid;
                EXPECT_EQ(card->findChild<QPushButton*>("connectToModem") != nullptr, c.modem)
                    << c.uid;
            }
    }
    dialog->findChild<QToolButton*>("search")->click();
    EXPECT_EQ(s.app().sent.count(CommandTypes::COMM_SEARCH_BOARD), 2u);
    EXPECT_EQ(dialog->found().boards().size(), 3u) << "the list is kept";
}

// "Connect to modem" gives the found board the typed network, local then over the broker, and
// the board's answer closes the dialog with "done successfully".
TEST(FindDeviceDialog, ConnectToModemSendsTheNetworkToTheFoundBoard) {
    DevicesWorld s;
    QWidget window;
    window.resize(900, 900);
    FindDeviceDialog* dialog = s.find(Language::English, &window);
    AuthenticationManagement& auth = s.application().serviceManager().authenticationManagement;
    Q_EMIT auth.boardSearchAnswered(Json{{"uid", "HV-FREE-1"}, {"qrCode", "Q1"}},
                                    QHostAddress("192.168.1.40"));
    ASSERT_EQ(dialog->found().boards().size(), 1u);
    ManualConnectionDialog* manual = dialog->connectToModem(dialog->found().boards()[0]);
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->useMainSettings(), nullptr) << "no main board";
    manual->ssidField()->setText(QStringLiteral("Halvoro-Home"));
    manual->passwordField()->setText(QStringLiteral("correct horse"));
    QTest::mouseClick(manual->confirmButton(), Qt::LeftButton);
    const auto sends = s.app().sent.of(CommandTypes::COMM_SYS_WIFI_CONNECT);
    ASSERT_EQ(sends.size(), 2u);
    const std::vector<ConnectionMode> ways{ConnectionMode::Local, ConnectionMode::Internet};
    for (std::size_t i = 0; i < sends.size(); ++i) {
        EXPECT_EQ(sends[i].device->uid, "HV-FREE-1");
        EXPECT_EQ(sends[i].forcedTo, ways[i]);
        EXPECT_EQ(sends[i].json.at("pass"), "correct horse");
        EXPECT_EQ(sends[i].json.at("sameAsMain"), 0);
    }
    EXPECT_EQ(s.application().boardSessions().of(*sends[0].device).confirmedAddress(),
              QHostAddress("192.168.1.40"))
        << "the pass phrase goes where the board answered from";
    EXPECT_TRUE(manual->waiting());
    QPointer<ManualConnectionDialog> open(manual);
    s.application().serviceManager().espManager.handleCommand(
        *sends[0].device, CommandTypes::COMM_SYS_WIFI_CONNECT, Json{{"r", 0}});
    ASSERT_TRUE(test::waitUntil([&] { return open.isNull(); }));

    Q_EMIT auth.boardSearchAnswered(Json{{"uid", "HV-TAKEN-2"}, {"buildingID", 12}}, {});
    EXPECT_EQ(dialog->connectToModem(dialog->found().boards()[1]), nullptr)
        << "another's board is given no network";
}

// Each refresh icon turns once round per press, from the start again on every press: 1.5 s the
// board search's and the device list's synchronise icons, 2 s the device Wi-Fi's.
TEST(DevicesDialog, RefreshIconsTurnOncePerPress) {
    DevicesWorld s;
    s.other().dv = 5;
    QWidget window;
    window.resize(900, 900);
    DevicesDialog* devices = s.open(Language::English, &window);
    devices->setExpanded(1, true);
    auto* sync = devices->panel(1)->findChild<QAbstractButton*>("synchronize");
    ASSERT_TRUE(sync);
    FindDeviceDialog* find = s.find(Language::English, &window);
    auto* search = find->findChild<TurningIconButton*>("search");
    DeviceWifiDialog* wifi =
        DeviceWifiDialog::open(&window, s.other(), &s.main(), s.manualParts(Language::English));
    auto* refresh = wifi->findChild<TurningIconButton*>("refresh");
    ASSERT_TRUE(search && refresh);
    struct Case {
        const char* name;
        QAbstractButton* button;
        QVariantAnimation* turn;
        int ms;
    };
    const std::vector<Case> cases{
        {"all boards", devices->synchronizeAll(), devices->turnOf(0), 1500},
        {"one board", sync, devices->turnOf(s.other().id), 1500},
        {"search", search, search->turn(), 1500},
        {"device Wi-Fi", refresh, refresh->turn(), 2000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.turn->duration(), c.ms) << c.name;
        EXPECT_EQ(c.turn->state(), QAbstractAnimation::Stopped) << c.name;
        c.button->click();
        EXPECT_EQ(c.turn->state(), QAbstractAnimation::Running) << c.name;
        EXPECT_EQ(c.turn->loopCount(), 1) << c.name << ": one turn";
        c.turn->setCurrentTime(c.ms / 2);
        c.button->click();
        EXPECT_LT(c.turn->currentTime(), c.ms / 2) << c.name << ": from the start again";
        c.turn->stop();
    }
    EXPECT_EQ(devices->turnOf(s.main().id)->state(), QAbstractAnimation::Stopped)
        << "each board's icon turns alone";
}

TEST(DevicesDialog, Screenshots) {
    DevicesWorld s;
    s.building().technicalNames = true;
    const QStringList list = test::ScreenshotGallery::shootDialog(
        "devices", QSize(900, 900),
        [&](const AppLocalizations& texts, QWidget* window) {
            DevicesDialog* dialog = s.open(texts.language(), window);
            s.overview(s.main().dv, 0, ConnectionMode::Wire);
            dialog->setExpanded(0, true);
            ExpandableSection* section = dialog->section(0);
            ASSERT_TRUE(test::waitUntil([&] { return section->sizeFactor() == 1.0; }));
        },
        [&](QWidget* shown, const AppLocalizations&) {
            EXPECT_NE(shown->findChild<QWidget*>("mainTag"), nullptr);
            EXPECT_NE(shown->findChild<QWidget*>("restart"), nullptr);
        });
    EXPECT_EQ(list.size(), 3);
    const QStringList wifi = test::ScreenshotGallery::shootDialog(
        "device-wifi", QSize(900, 700), [&](const AppLocalizations& texts, QWidget* window) {
            DeviceWifiDialog::open(window, s.other(), &s.main(), s.manualParts(texts.language()));
        });
    EXPECT_EQ(wifi.size(), 3);
    const QStringList find = test::ScreenshotGallery::shootDialog(
        "find-device", QSize(900, 900),
        [&](const AppLocalizations& texts, QWidget* window) {
            s.find(texts.language(), window);
            AuthenticationManagement& auth =
                s.application().serviceManager().authenticationManagement;
            Q_EMIT auth.boardSearchAnswered(Json{{"uid", "HV-FREE-1"}, {"qrCode", "Q1"}}, {});
            Q_EMIT auth.boardSearchAnswered(Json{{"uid", "HV-TAKEN-2"}, {"buildingID", 12}}, {});
        },
        [&](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("اتصال به مودم"));
        });
    EXPECT_EQ(find.size(), 3);
}

} // namespace halvoro
