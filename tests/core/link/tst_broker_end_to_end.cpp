#include "BoardSimulator.h"
#include "core/link/BoardSession.h"
#include "core/link/MqttTopics.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/swl/Swl.h"
#include "testkit/BrokerFixtures.h"
#include "testkit/ItemWorld.h"
#include "testkit/LinkWorld.h"
#include "testkit/MosquittoBroker.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr int kWaitMs = 8000;
constexpr std::int64_t kLightId = 1001;
constexpr char kBoardKey[] = "0123456789abcdef";

// The whole client (router, both transports, session handlers, dispatcher, items) against a
// simulated board without keys that is reachable only through a real broker.
TEST(BrokerEndToEnd, ALightsTelegramAndItsNewStateTravelThroughTheBroker) {
    test::MosquittoBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();

    boardsim::BoardSimConfig config;
    config.id = 100;
    config.uid = "HV-MAIN-1";
    config.keyText = kBoardKey;
    config.infoLabel = test::kInfoLabel;
    config.itemsJson = R"([{"id": 1001, "st": 0}])";
    config.broker = boardsim::BoardSimConfig::Broker{broker.host(), broker.port(), broker.caFile()};
    boardsim::BoardSimulator simulator(config);
    ASSERT_TRUE(simulator.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return simulator.brokerReady(); }, kWaitMs));

    test::TestApp::Options options;
    options.settings.trustStorePath = broker.caFile();
    options.sendForReal = true;
    options.boardPort = test::unusedUdpPort();
    test::ItemWorld world(
        Json::array({test::LinkWorld::itemRecord(kLightId, 100)}),
        [](Json& account) { account["buildings"][0]["devices"][0]["pk"] = kBoardKey; }, options);
    Application& app = world.app.app;
    test::useLoopbackBroker(app.serverSettings(), broker.port());
    KnxDevice& board = world.mainBoard();
    const BoardSession& session = app.boardSessions().of(board);
    const auto light = std::dynamic_pointer_cast<Swl>(world.building().findItem(kLightId));
    int redraws = 0;
    QObject::connect(&*light, &Item::changed, [&redraws] { ++redraws; });

    // Connecting logs in to the board through the broker; its answer opens that path.
    app.communicationManager().prepareMqtt();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return session.connectionMode() == ConnectionMode::Internet; }, kWaitMs))
        << broker.log().toStdString();
    EXPECT_FALSE(session.localUp());
    EXPECT_EQ(session.brokerConnection(), "Halvoro");

    light->onClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return light->st == 1 && redraws > 0; }, kWaitMs));
    EXPECT_EQ(simulator.received(CommandTypes::COMM_BR_SEND_TELEGRAM), 1);
    EXPECT_EQ(simulator.items().state(kLightId)->value("st", -1), 1);
}

} // namespace
