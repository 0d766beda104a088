// What a master sends a wall panel through a real broker: the user's token and the call to
// synchronise, on the panel board's topics.
#include "core/link/MQTTServer.h"
#include "core/link/MqttConnection.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/support/JsonCodec.h"
#include "testkit/AccountWorld.h"
#include "testkit/BrokerFixtures.h"
#include "testkit/EventLoopWait.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

TEST(TouchPanelOverBroker, ThePanelHearsTheTokenAndTheCallToSynchronise) {
    test::MosquittoBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    test::TestApp::Options options;
    // The broker's own CA file becomes the application's trust store, and this has to be set
    // before the application is built from the options.
    options.settings.trustStorePath = broker.caFile();
    test::TestApp app(options);
    Json account = test::itemWorldAccount(Json::array({Json{{"id", 60},
                                                            {"item_type_id", 37},
                                                            {"building_id", 10},
                                                            {"region_id", 11},
                                                            {"device_id", 100},
                                                            {"name", "Panel"}}}));
    // The account holds a code made from the token and a phone number, yet the panel is expected
    // to hear the plain access token.
    account["token"] = test::panelCodeFor("the-access-token", "09120000001");
    const auto user = app.signIn(account);
    // The broker's port is taken once it has started, so the settings are pointed at it here,
    // before prepareMqtt() connects.
    test::useLoopbackBroker(app.app.serverSettings(), broker.port());
    bool connected = false;
    app.app.communicationManager().prepareMqtt([&connected] { connected = true; });
    ASSERT_TRUE(test::waitUntil([&connected] { return connected; }));

    test::MqttProbe panel({.host = broker.host(),
                           .port = broker.port(),
                           .caFile = broker.caFile(),
                           .credentials = {},
                           .clientId = {}});
    // The probe subscribes before anything is sent, because a broker hands an unretained message
    // only to those already subscribed. The # takes in both topics below the board's uid.
    ASSERT_TRUE(panel.connect() && panel.subscribe({"HV-MAIN-1/#"}));
    auto& item = dynamic_cast<TouchPanel&>(*user->buildings.at(0)->findItem(60));
    item.sendToken();
    item.sendSyncCommand();
    ASSERT_TRUE(panel.waitFor(2));
    const auto heard = panel.messages();
    EXPECT_EQ(heard[0].topic, "HV-MAIN-1/TouchPanel");
    // The token payload is compared as parsed JSON, so its spacing is free; the synchronise
    // payload below must match byte for byte.
    EXPECT_EQ(parseJson(heard[0].payload.toStdString()), Json({{"token", "the-access-token"}}));
    EXPECT_EQ(heard[1].topic, "HV-MAIN-1/TouchPanelSync");
    EXPECT_EQ(heard[1].payload, R"({"sync":true})");
}

} // namespace
