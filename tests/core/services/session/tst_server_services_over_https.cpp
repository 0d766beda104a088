// The session's server services against the local API server and a real broker: the server
// settings start the broker link, the status loads the server's messages, sign-out stops the
// link, and a waiting guest is let in by the administrator's push.
#include "core/link/MQTTServer.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/MainService.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr const char* kServerServicesMobile = "09120000001";

// The local API server whose settings name a real broker.
struct ServerAndBroker {
    test::MosquittoBroker broker;
    std::unique_ptr<test::FakeApi> api;

    ServerAndBroker() {
        if (!broker.start()) throw std::runtime_error(broker.error().toStdString());
        test::FakeApi::Options options;
        options.brokerHost = broker.host();
        options.brokerPort = broker.port();
        api = std::make_unique<test::FakeApi>(options);
    }
    bool pathRequested(const std::string& path) {
        for (const Json& request : api->requests())
            if (request.value("path", "") == path) return true;
        return false;
    }
};

test::TestApp::Options optionsFor(const ServerAndBroker& world, const QString& keyFolder) {
    test::TestApp::Options options = test::againstFakeApi(*world.api, keyFolder);
    options.settings.trustStorePath = world.broker.caFile();
    return options;
}

// One installation of the application, with its own store unless it is given one.
struct Device {
    test::StoreTestFolder folder;
    test::TestApp app;
    Application& application = app.app;

    // A second installation on the store of `same` shares its store and key.
    explicit Device(const ServerAndBroker& world, const test::StoreTestFolder* same = nullptr)
        : app(optionsFor(world, (same ? *same : folder).keyFolder())) {
        application.store().init((same ? *same : folder).storeFolder());
    }
    void signIn(test::FakeApi& api) {
        bool sent = false;
        application.authFlows().checkPhone(kServerServicesMobile,
                                           [&](std::optional<Json> reply) { sent = bool(reply); });
        ASSERT_TRUE(test::waitUntil([&] { return sent; }));
        std::optional<bool> signedIn;
        application.authFlows().login(
            api.lastCode(kServerServicesMobile).toStdString(), "",
            [&](AuthFlows::SignIn outcome) { signedIn = outcome == AuthFlows::SignIn::signedIn; });
        ASSERT_TRUE(test::waitUntil([&] { return signedIn.has_value(); }));
        ASSERT_TRUE(*signedIn);
    }
    // Runs the settings timer of a sign-in and waits until the broker link is up.
    void loadSettingsAndConnect() {
        app.clock.advance(1000);
        ASSERT_TRUE(test::waitUntil([&] { return brokerConnected(); }));
    }
    bool brokerConnected() {
        const auto& connections = application.communicationManager().mqttServer()->connections();
        return !connections.empty() && connections.front()->isConnected();
    }
    std::string route() {
        app.clock.advance(0);
        return application.routes().current();
    }
};

} // namespace

TEST(ServerServicesOverHttps, SettingsStartTheBrokerStatusLoadsAndSignOutStopsTheLink) {
    ServerAndBroker world;
    Device first(world);
    first.signIn(*world.api);
    first.loadSettingsAndConnect();
    EXPECT_TRUE(first.application.store().containsKey(storeKeys::serverConfigs));
    EXPECT_TRUE(test::waitUntil(
        [&] { return world.broker.subscriptions().contains(QStringLiteral("server/user/1")); }));

    // The next start restores the session, asks for the status and reads the cached settings.
    world.api->clearRequests();
    Device next(world, &first.folder);
    next.application.authFlows().auth();
    next.app.clock.advance(0);
    const auto user = next.app.auth().user;
    ASSERT_TRUE(user);
    ASSERT_TRUE(test::waitUntil([&] { return user->messages.has_value(); }));
    ASSERT_EQ(user->messages->size(), 1u);
    EXPECT_EQ((*user->messages)[0]->text, "Welcome to the demo server");
    EXPECT_TRUE(user->dateTime);
    next.loadSettingsAndConnect();
    EXPECT_FALSE(world.pathRequested("/api/downloadConfig")) << "the cache was current";

    next.app.auth().logout();
    EXPECT_FALSE(next.application.store().containsKey(storeKeys::serverConfigs));
    EXPECT_TRUE(test::waitUntil([&] { return !next.brokerConnected(); }));
}

TEST(ServerServicesOverHttps, AWaitingGuestIsLetInByTheAdministratorsPush) {
    ServerAndBroker world;
    Device admin(world);
    admin.signIn(*world.api);

    // The guest's computer has the broker settings of an earlier session in memory.
    Device guest(world);
    guest.signIn(*world.api);
    guest.loadSettingsAndConnect();
    guest.app.auth().logout();
    guest.application.authFlows().loginGuest("GUEST-VILLA-CONFIRM");
    ASSERT_TRUE(
        test::waitUntil([&] { return guest.app.auth().user && guest.app.auth().user->waiting; }));
    EXPECT_EQ(guest.route(), "/guestWaiting");
    const std::string loginId = guest.app.auth().user->uuid;
    ASSERT_TRUE(test::waitUntil([&] {
        return guest.brokerConnected() &&
               world.broker.subscriptions().contains(QStringLiteral("server/building/10"));
    }));

    std::optional<QByteArray> confirmed;
    bool answered = false;
    admin.application.server().call(Urls::guestAdminConfirmation,
                                    {{"building_id", "10"}, {"id", loginId}, {"name", "Hall"}},
                                    true, [&](std::optional<QByteArray> body) {
                                        confirmed = body;
                                        answered = true;
                                    });
    ASSERT_TRUE(test::waitUntil([&] { return answered; }));
    ASSERT_TRUE(confirmed);

    test::MqttProbe server(
        {world.broker.host(), world.broker.port(), world.broker.caFile(), {}, {}});
    ASSERT_TRUE(server.connect()) << server.error().toStdString();
    const Json push = {{"command", 22}, {"value", Json{{"id", loginId}}.dump()}};
    ASSERT_TRUE(server.publish(QStringLiteral("server/building/10"),
                               QByteArray::fromStdString(push.dump()), 1));
    ASSERT_TRUE(test::waitUntil(
        [&] { return guest.application.store().readString(storeKeys::uuid) == loginId; }));
    EXPECT_TRUE(guest.application.store().containsKey(storeKeys::guest));
    EXPECT_TRUE(guest.app.auth().user->guest);
    EXPECT_EQ(guest.route(), "/building");
}
