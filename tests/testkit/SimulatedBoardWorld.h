#pragma once

// For the tests that link the simulated board (core_tests): its headers are theirs alone.
#include "BoardSimulator.h"
#include "core/link/BoardSession.h"
#include "core/model/board/KnxDevice.h"
#include "testkit/BrokerFixtures.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "testkit/MosquittoBroker.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvoro::test {

// How the client reaches the simulated board.
// UdpWithKeysAndBroker: logged in on UDP, then connected to the broker too, which logs in
// there as well.
enum class BoardRoute { UdpWithKeys, UdpWithoutKeys, Broker, UdpWithKeysAndBroker };

// The whole client (router, both transports, the transfer list, session handlers, dispatcher,
// items) logged in to a simulated main board 100 ("HV-MAIN-1") on loopback UDP, with or without
// keys, or reachable only through a real broker. Call `start` inside ASSERT_NO_FATAL_FAILURE.
class SimulatedBoardWorld {
public:
    static constexpr std::uint32_t kCommonSession = 0x11110001;
    static constexpr char kBoardKey[] = "0123456789abcdef";

    // `wallClock`: the client's timers run on the wall clock (paced transfers), else on
    // `world->app.clock`.
    void start(BoardRoute route, boardsim::FileTransferConfig files = {}, bool wallClock = true,
               const Json& items = Json::array()) {
        boardsim::BoardSimConfig config;
        config.id = 100;
        config.uid = "HV-MAIN-1";
        config.keyText = kBoardKey;
        config.infoLabel = kInfoLabel;
        config.files = std::move(files);
        config.music = boardMusic;
        config.streamPort = 0;
        config.itemsJson = QByteArray::fromStdString(boardItems.dump());
        config.databaseVersion = boardDatabaseVersion;
        config.devicesInfo = boardDevicesInfo;
        config.logs = boardLogs;
        const bool keyed =
            route == BoardRoute::UdpWithKeys || route == BoardRoute::UdpWithKeysAndBroker;
        const bool throughBroker =
            route == BoardRoute::Broker || route == BoardRoute::UdpWithKeysAndBroker;
        if (keyed) config.commonSession = kCommonSession;
        if (throughBroker) {
            broker = std::make_unique<MosquittoBroker>();
            ASSERT_TRUE(broker->start()) << broker->error().toStdString();
            config.broker =
                boardsim::BoardSimConfig::Broker{broker->host(), broker->port(), broker->caFile()};
        }
        simulator = std::make_unique<boardsim::BoardSimulator>(config);
        ASSERT_TRUE(simulator->start()) << simulator->error().toStdString();

        TestApp::Options options = clientOptions;
        options.sendForReal = true;
        options.wallClock = wallClock;
        options.boardPort = route == BoardRoute::Broker ? unusedUdpPort() : simulator->port();
        if (broker) options.settings.trustStorePath = broker->caFile();
        world = std::make_unique<ItemWorld>(
            items,
            [this](Json& account) {
                account["buildings"][0]["users_version"] = 3;
                account["buildings"][0]["devices"][0]["pk"] = kBoardKey;
                account["buildings"][0]["devices"][0]["dv"] = accountDatabaseVersion;
                if (adjustAccount) adjustAccount(account);
            },
            options);
        if (!oneTimeDatabaseUpdateDue) app().authFlows().forceDbUpdateDone();
        if (route == BoardRoute::Broker) return connectThroughBroker();
        app().communicationManager().initReceiver();
        session().setBoardAddress(QHostAddress(QHostAddress::LocalHost));
        app().boardLink().sendLogin(board());
        ASSERT_TRUE(test::waitUntil([this] { return session().localUp(); }));
        ASSERT_EQ(session().speaksEncryptedPacket(), keyed);
        if (throughBroker) {
            ASSERT_TRUE(test::waitUntil([this] { return simulator->brokerReady(); }));
            useLoopbackBroker(app().serverSettings(), broker->port());
            app().communicationManager().prepareMqtt();
            // The LAN path stays the one in use; the board has heard the broker login.
            ASSERT_TRUE(test::waitUntil(
                [this] { return simulator->received(CommandTypes::COMM_MQTT_LOGIN) > 0; }));
        }
    }

    Application& app() { return world->app.app; }
    KnxDevice& board() { return world->mainBoard(); }
    BoardSession& session() { return app().boardSessions().of(board()); }

    // The database versions the board reports and the account holds for it, and whether the
    // first login writes the database whatever they say: set before `start`.
    std::int64_t boardDatabaseVersion = 0;
    std::int64_t accountDatabaseVersion = 0;
    bool oneTimeDatabaseUpdateDue = false;
    // Changes the account before it signs in: set before `start`.
    std::function<void(Json& account)> adjustAccount;
    // The boards the main board reports in its overview: set before `start`.
    Json boardDevicesInfo = Json::array();
    // The item states the board keeps (a list of objects with "id"): set before `start`.
    Json boardItems = Json::array();
    // The history the board keeps of its items (item id as text to entries): set before `start`.
    Json boardLogs = Json::object();
    // How the board's audio ports play.
    boardsim::MusicConfig boardMusic;
    // What the client starts from (its servers, say): set before `start`.
    TestApp::Options clientOptions;

    std::unique_ptr<MosquittoBroker> broker;
    std::unique_ptr<boardsim::BoardSimulator> simulator;
    std::unique_ptr<ItemWorld> world;

private:
    void connectThroughBroker() {
        ASSERT_TRUE(test::waitUntil([this] { return simulator->brokerReady(); }));
        useLoopbackBroker(app().serverSettings(), broker->port());
        app().communicationManager().prepareMqtt();
        ASSERT_TRUE(test::waitUntil(
            [this] { return session().connectionMode() == ConnectionMode::Internet; }));
        ASSERT_FALSE(session().localUp());
    }
};

// A board of no account on its own loopback `address` and `port` (0: any), answering a local
// search as `uid` of building `building` (0: free) with the QR code "QR-<uid>".
inline std::unique_ptr<boardsim::BoardSimulator>
searchedBoard(const char* address, quint16 port, std::string uid, std::int64_t building) {
    boardsim::BoardSimConfig config;
    config.bindAddress = QHostAddress(QString::fromLatin1(address));
    config.port = port;
    config.uid = std::move(uid);
    config.buildingId = building;
    config.qrCode = "QR-" + config.uid;
    config.streamPort = 0;
    auto board = std::make_unique<boardsim::BoardSimulator>(config);
    if (!board->start()) ADD_FAILURE() << board->error().toStdString();
    return board;
}

// A signed-in client whose local search goes to 127.0.0.2 to 127.0.0.4 at `port`.
inline std::unique_ptr<TestApp> searchingApp(quint16 port) {
    TestApp::Options options;
    options.sendForReal = true;
    options.wallClock = true;
    options.boardPort = port;
    options.discovery = {QHostAddress("127.0.0.2"), QHostAddress("127.0.0.3"),
                         QHostAddress("127.0.0.4")};
    auto app = std::make_unique<TestApp>(options);
    app->signInAs(7);
    app->app.communicationManager().initReceiver();
    return app;
}

} // namespace halvoro::test
