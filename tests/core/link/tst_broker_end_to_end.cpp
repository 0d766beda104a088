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

// `world`'s client connected to `broker`, and another client of the broker (which lets anyone
// publish anywhere) that publishes on the topics the client hears for the main board. Messages of
// one publisher on one topic arrive in order: once the client heard a publication, it has
// handled it.
class BoardTopicsPublisher {
public:
    BoardTopicsPublisher(BrokerWorld& world, const test::MosquittoBroker& broker)
        : publisher_({.host = broker.host(),
                      .port = broker.port(),
                      .caFile = broker.caFile(),
                      .credentials = {},
                      .clientId = QStringLiteral("publisher")}) {
        MQTTServer& mqtt = *world.app.communicationManager().mqttServer();
        QObject::connect(&mqtt, &MQTTServer::brokerConnected, &context_,
                         [this] { subscribed_ = true; });
        QObject::connect(&mqtt, &MQTTServer::messageHeard, &context_, [this] { ++heard_; });
        world.app.communicationManager().prepareMqtt();
        if (!test::waitUntil([this] { return subscribed_; })) {
            ADD_FAILURE() << "not subscribed: " << broker.log().toStdString();
            return;
        }
        for (const std::string& topic : MqttTopics::of(world.app.auth()))
            if (topic.starts_with(world.board.uid + "/")) boardTopics.push_back(topic);
        if (boardTopics.empty()) ADD_FAILURE() << "no topic of the board";
        if (!publisher_.connect()) ADD_FAILURE() << publisher_.error().toStdString();
    }

    // Publishes and waits until the client heard it.
    void publish(const std::string& topic, const QByteArray& payload) {
        const int before = heard_;
        ASSERT_TRUE(publisher_.publish(QString::fromStdString(topic), payload, 1));
        ASSERT_TRUE(test::waitUntil([&] { return heard_ > before; })) << topic;
    }

    std::vector<std::string> boardTopics;

private:
    // Ends the client's signals to it with it.
    QObject context_;
    test::MqttProbe publisher_;
    bool subscribed_ = false;
    int heard_ = 0;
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

    BoardTopicsPublisher intruder(world, broker);
    ASSERT_FALSE(intruder.boardTopics.empty());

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
    for (const std::string& topic : intruder.boardTopics)
        for (const auto& c : cases) {
            intruder.publish(topic, c.payload);
            EXPECT_EQ(light->st, 0) << c.what << " on " << topic;
        }

    intruder.publish(
        intruder.boardTopics.front(),
        test::sealFromBoard(board, {.body = on, .sessionId = kSessionId, .commonSession = false},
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

// The board's replies to its broker session link it, as its login on the LAN does.
TEST(BrokerEndToEnd, TheBoardsBrokerSessionRepliesLinkIt) {
    using T = CommandTypes;
    test::MosquittoBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    BrokerWorld world(broker, false);
    BoardSession& session = world.app.boardSessions().of(world.board);
    BoardTopicsPublisher board(world, broker);
    ASSERT_FALSE(board.boardTopics.empty());
    const struct {
        T type;
        const char* body;
    } replies[] = {
        {T::COMM_MQTT_LOGIN, R"({"r":0,"tick":5,"dv":0,"uv":3})"},
        {T::COMM_MQTT_PING, R"({"r":0,"tick":6,"id":100,"dv":0,"uv":3})"},
        {T::COMM_MQTT_EXTEND_CONNECTION, R"({"r":0,"tick":7})"},
        {T::COMM_MQTT_RECONNECT, R"({"r":0,"tick":8})"},
    };
    for (const auto& reply : replies) {
        session.reportToFill().isLinked = false;
        board.publish(board.boardTopics.front(), test::legacyFrame(reply.type, reply.body));
        EXPECT_TRUE(session.report().isLinked) << commandTypeName(reply.type);
    }
}

// A board's message is one datagram on the LAN, so at most 65,507 bytes: through the broker,
// anything larger is no board's.
TEST(BrokerEndToEnd, ABoardMessageIsNoLargerThroughTheBrokerThanADatagram) {
    test::MosquittoBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    BrokerWorld world(broker, false);
    BoardTopicsPublisher board(world, broker);
    ASSERT_FALSE(board.boardTopics.empty());
    // The light's new state, padded with spaces (which a body may end with) to `size` bytes.
    const auto stateOfSize = [](int st, qsizetype size) {
        QByteArray frame = test::legacyFrame(CommandTypes::COMM_BR_UPDATE_ITEM,
                                             R"({"r":0,"packets":[{"id":1001,"com":2,"st":)" +
                                                 std::to_string(st) + "}]}");
        return frame.leftJustified(size, ' ');
    };
    board.publish(board.boardTopics.front(), stateOfSize(1, 65'508));
    EXPECT_EQ(world.light->st, 0);
    board.publish(board.boardTopics.front(), stateOfSize(1, 65'507));
    EXPECT_EQ(world.light->st, 1);
}

} // namespace
