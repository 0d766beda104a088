#include "BoardSimulator.h"
#include "core/link/BoardSession.h"
#include "core/link/CommunicationManager.h"
#include "core/link/MQTTServer.h"
#include "core/link/MqttTopics.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/swl/Swl.h"
#include "core/protocol/wire/LegacyMqttFrame.h"
#include "testkit/BrokerFixtures.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "testkit/LinkWorld.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"
#include "testkit/SimulatedBoardWorld.h"
#include "testkit/TransportFixtures.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr std::int64_t kBrokerLightId = 1001;
constexpr char kBrokerBoardKey[] = "0123456789abcdef";

// The account's main board 100 (key text kBrokerBoardKey) with a light, reached through `broker`.
struct BrokerWorld {
    BrokerWorld(const test::MosquittoBroker& broker, bool sendForReal)
        : world(
              Json::array({test::LinkWorld::itemRecord(kBrokerLightId, 100)}),
              [](Json& account) { account["buildings"][0]["devices"][0]["pk"] = kBrokerBoardKey; },
              optionsFor(broker, sendForReal)) {
        test::useLoopbackBroker(app.serverSettings(), broker.port());
    }
    static test::TestApp::Options optionsFor(const test::MosquittoBroker& broker,
                                             bool sendForReal) {
        test::TestApp::Options options;
        options.settings.trustStorePath = broker.caFile();
        options.sendForReal = sendForReal;
        options.boardPort = test::unusedUdpPort();
        return options;
    }

    test::ItemWorld world;
    Application& app = world.app.app;
    KnxDevice& board = world.mainBoard();
    const std::shared_ptr<Swl> light =
        std::dynamic_pointer_cast<Swl>(world.building().findItem(kBrokerLightId));
};

// The whole client (router, both transports, session handlers, dispatcher, items) against a
// simulated board without keys that is reachable only through a real broker.
TEST(BrokerEndToEnd, ALightsTelegramAndItsNewStateTravelThroughTheBroker) {
    test::MosquittoBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();

    boardsim::BoardSimConfig config;
    config.id = 100;
    config.uid = "HV-MAIN-1";
    config.keyText = kBrokerBoardKey;
    config.infoLabel = test::kInfoLabel;
    config.itemsJson = R"([{"id": 1001, "st": 0}])";
    config.broker = boardsim::BoardSimConfig::Broker{broker.host(), broker.port(), broker.caFile()};
    boardsim::BoardSimulator simulator(config);
    ASSERT_TRUE(simulator.start());
    ASSERT_TRUE(test::waitUntil([&] { return simulator.brokerReady(); }));

    BrokerWorld world(broker, true);
    Application& app = world.app;
    const BoardSession& session = app.boardSessions().of(world.board);
    const std::shared_ptr<Swl>& light = world.light;
    int redraws = 0;
    QObject::connect(&*light, &Item::changed, [&redraws] { ++redraws; });

    // Connecting logs in to the board through the broker; its answer opens that path.
    app.communicationManager().prepareMqtt();
    ASSERT_TRUE(test::waitUntil([&] {
        return session.connectionMode() == ConnectionMode::Internet;
    })) << broker.log().toStdString();
    EXPECT_FALSE(session.localUp());
    EXPECT_EQ(session.brokerConnection(), "Halvoro");

    light->onClick();
    ASSERT_TRUE(test::waitUntil([&] { return light->st == 1 && redraws > 0; }));
    EXPECT_EQ(simulator.received(CommandTypes::COMM_BR_SEND_TELEGRAM), 1);
    EXPECT_EQ(simulator.items().state(kBrokerLightId)->value("st", -1), 1);
}

// Another client of the same broker (the broker lets anyone publish anywhere) publishes on every
// topic the client hears for a board with keys: only the board's own packets set its items.
TEST(BrokerEndToEnd, AnotherClientsPlainOrForgedFramesDoNotSetTheItemsOfABoardWithKeys) {
    using T = CommandTypes;
    test::MosquittoBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    BrokerWorld world(broker, false);
    Application& app = world.app;
    KnxDevice& board = world.board;
    BoardSession& session = app.boardSessions().of(board);
    constexpr std::int64_t kSessionId = 42;
    test::establishSession(session, 0xC0FFEE, kSessionId);
    const std::shared_ptr<Swl>& light = world.light;

    MQTTServer& mqtt = *app.communicationManager().mqttServer();
    bool subscribed = false;
    int heard = 0;
    QObject::connect(&mqtt, &MQTTServer::brokerConnected, [&] { subscribed = true; });
    QObject::connect(&mqtt, &MQTTServer::messageHeard, [&] { ++heard; });
    app.communicationManager().prepareMqtt();
    ASSERT_TRUE(test::waitUntil([&] { return subscribed; })) << broker.log().toStdString();
    std::vector<std::string> boardTopics;
    for (const std::string& topic : MqttTopics::of(app.auth()))
        if (topic.starts_with(board.uid + "/")) boardTopics.push_back(topic);
    ASSERT_FALSE(boardTopics.empty());

    test::MqttProbe intruder({.host = broker.host(),
                              .port = broker.port(),
                              .caFile = broker.caFile(),
                              .credentials = {},
                              .clientId = QStringLiteral("intruder")});
    ASSERT_TRUE(intruder.connect()) << intruder.error().toStdString();
    // Messages of one publisher on one topic arrive in order: once the client heard this one,
    // it has handled it.
    const auto publish = [&](const std::string& topic, const QByteArray& payload) {
        const int before = heard;
        ASSERT_TRUE(intruder.publish(QString::fromStdString(topic), payload, 1));
        ASSERT_TRUE(test::waitUntil([&] { return heard > before; })) << topic;
    };

    const std::string on = R"({"r":0,"packets":[{"id":1001,"com":2,"st":1}]})";
    const QByteArray onFrame = test::legacyFrame(T::COMM_BR_UPDATE_ITEM, on);
    const struct {
        const char* what;
        QByteArray payload;
    } cases[] = {
        {"a plain legacy frame", onFrame},
        {"a legacy frame under the board's key text",
         test::legacyFrame(T::COMM_BR_UPDATE_ITEM, on, std::string(kBrokerBoardKey))},
        {"the client's own broker form under the key text",
         LegacyMqttFrame::build({.id = 1234, .uv = 3}, onFrame, kBrokerBoardKey)},
        {"a plain packet naming the board",
         test::sealFromBoard(board, {.body = on, .sessionId = kSessionId, .encrypted = false}, {})},
        {"a packet under another key",
         test::sealFromBoard(board, {.body = on, .sessionId = kSessionId, .commonSession = false},
                             QByteArray(16, 'k'))},
    };
    for (const std::string& topic : boardTopics)
        for (const auto& c : cases) {
            publish(topic, c.payload);
            EXPECT_EQ(light->st, 0) << c.what << " on " << topic;
        }

    publish(boardTopics.front(),
            test::sealFromBoard(board,
                                {.body = on, .sessionId = kSessionId, .commonSession = false},
                                session.keys().sessionKey));
    EXPECT_EQ(light->st, 1) << "the board's own packet is taken";
}

// A board with keys that the client reaches on the LAN and through the broker: the broker login
// goes under the session key of the LAN login, and the board keeps that session for both paths.
TEST(BrokerEndToEnd, ABrokerLoginUnderTheSessionKeyKeepsTheBoardsSession) {
    test::SimulatedBoardWorld board;
    board.boardItems = Json::array({Json{{"id", kBrokerLightId}, {"st", 0}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeysAndBroker, {}, true,
                    Json::array({test::LinkWorld::itemRecord(kBrokerLightId, 100)})));
    EXPECT_TRUE(board.simulator->hasSession());
    const auto light =
        std::dynamic_pointer_cast<Swl>(board.world->building().findItem(kBrokerLightId));
    ASSERT_TRUE(light);
    light->onClick();
    ASSERT_TRUE(test::waitUntil([&] { return light->st == 1; }));
    EXPECT_EQ(board.simulator->items().state(kBrokerLightId)->value("st", -1), 1);
}

} // namespace
