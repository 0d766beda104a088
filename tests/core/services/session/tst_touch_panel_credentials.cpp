// A wall panel's certificate and mutual-TLS token from the local API server, its requests over
// the relay with that certificate, and its start-up.
#include "core/model/store/StoreKeys.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/api/ApiManager.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/TouchPanelCredentials.h"
#include "core/support/JsonCodec.h"
#include "testkit/DeviceCertificates.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// The counts and the injected 401s both use this path, so a fault set here hits exactly the
// requests that requestsTo counts.
const char* const kRelayPath = "/api/mtls/deviceRequests";
// The last segment is the deviceId that PanelWorld sets, 1234; if one changes without the other,
// the token counts read 0.
const char* const kTokenPath = "/api/mtls/getToken/1234";

// Members are built in declaration order. The app's options come from the server and the key
// folder, and the two references point into the app, so none of them can move up.
struct PanelWorld {
    test::DeviceCertificateApi server;
    test::StoreTestFolder folder;
    test::TestApp app{test::againstFakeApi(server.api(), folder.keyFolder())};
    Application& application = app.app;
    TouchPanelRegistration& registration = application.auth().registration;

    // Gives the panel its identity but neither certificate nor token, so each test starts with
    // both still to be fetched.
    PanelWorld() {
        application.store().init(folder.storeFolder());
        registration.uid = test::kPanelUid;
        registration.pk = test::kPanelPk;
        registration.deviceId = 1234;
    }
    // Turns the callback into a return value. If no answer comes, the EXPECT records a failure and
    // the result is false, so a timeout is not mistaken for a clean refusal.
    bool certify() {
        std::optional<bool> done;
        application.panelCredentials().requestTouchPanelCertificate([&](bool ok) { done = ok; });
        EXPECT_TRUE(test::waitUntil([&] { return done.has_value(); }));
        return done.value_or(false);
    }
    // A request of the panel to the main server; none when it failed.
    std::optional<Json> synchronize() {
        // The outer optional tells whether the callback ran, the inner one whether the request
        // brought a body; both must hold before parsing.
        std::optional<std::optional<QByteArray>> answer;
        ApiManager(application.apiContext(), Urls::synchronization, true)
            .connect([&](std::optional<QByteArray> body) { answer = std::move(body); });
        EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
        if (!answer || !*answer) return std::nullopt;
        return parseJson(answer->value().toStdString());
    }
    // The log is not cleared within these tests, so expected counts are running totals since the
    // server started.
    int requestsTo(const std::string& path) {
        int count = 0;
        for (const Json& request : server.api().requests())
            count += request.value("path", "") == path;
        return count;
    }
};

} // namespace

TEST(TouchPanelCredentials, APanelGetsItsCertificateAndTokenAndKeepsThemSealed) {
    PanelWorld world;
    ASSERT_TRUE(world.certify());
    EXPECT_TRUE(world.registration.hasCertificate());
    EXPECT_TRUE(world.registration.hasMtlsToken());
    EXPECT_EQ(world.requestsTo(kTokenPath), 1);

    TouchPanelRegistration stored;
    // Reading into a fresh registration compares what was stored with what is in memory, not the
    // object with itself.
    stored.read(world.application.secrets(), [] { return std::string("X"); });
    EXPECT_EQ(stored.toJson(), world.registration.toJson());

    // The token request is the relay form enciphered under the panel's key text.
    const Json body = TouchPanelCredentials::buildGetTokenBody(world.registration);
    EXPECT_EQ(body["uid"], test::kPanelUid);
    const std::string inner = Cipher(test::kPanelPk).decryptBase64(body["data"].get<std::string>());
    // Cuts off whatever follows the last closing brace in the deciphered text, since trailing
    // bytes would make the parse fail.
    EXPECT_EQ(parseJson(inner.substr(0, inner.rfind('}') + 1)),
              parseJson(R"({"url": "api/mtls/getToken", "uid": "TP-7F3A", "command": 100,
                            "parameters": {"hi": "hello"}})"));
}

TEST(TouchPanelCredentials, ARefusedCertificateSignsThePanelOut) {
    PanelWorld world;
    // Set by hand so that the sign-out shows as a change from true to false.
    world.application.auth().touchPanelMode = true;
    world.registration.pk = "0000000000000000";
    EXPECT_FALSE(world.certify());
    EXPECT_FALSE(world.application.auth().touchPanelMode);
    EXPECT_FALSE(world.registration.hasCertificate());
    // The token is asked for only once the certificate is there, so a refusal leaves this count at
    // 0.
    EXPECT_EQ(world.requestsTo(kTokenPath), 0);
}

TEST(TouchPanelCredentials, PanelRequestsGoOverMutualTlsAndA401RenewsTheTokenOnce) {
    PanelWorld world;
    ASSERT_TRUE(world.certify());
    world.application.auth().touchPanelMode = true;

    const auto relayed = world.synchronize();
    ASSERT_TRUE(relayed);
    EXPECT_EQ((*relayed)["url"], "api/synchronization");

    // One refusal: a new token, and the same request again.
    const std::string firstToken = world.registration.mtlsToken;
    // The fault answers one request only, so the repeat with the new token gets through.
    world.server.api().setFault({{"path", kRelayPath}, {"status", 401}, {"times", 1}});
    ASSERT_TRUE(world.synchronize());
    EXPECT_EQ(world.requestsTo(kTokenPath), 2);
    // One relay request from the first synchronize, one refused with 401 and one repeated make 3;
    // the tokens are one from certify and one renewal.
    EXPECT_EQ(world.requestsTo(kRelayPath), 3);
    EXPECT_NE(world.registration.mtlsToken, firstToken);
    EXPECT_TRUE(world.application.auth().touchPanelMode);

    // Refused again after the renewal: signed out, the panel forgotten.
    world.server.api().setFault({{"path", kRelayPath}, {"status", 401}, {"times", 2}});
    EXPECT_FALSE(world.synchronize());
    // Only one more token than before: the second 401 ends the attempt instead of asking again,
    // which would otherwise go on as long as the server refuses.
    EXPECT_EQ(world.requestsTo(kTokenPath), 3);
    EXPECT_FALSE(world.application.auth().touchPanelMode);
    EXPECT_FALSE(world.registration.hasCertificate());
}

TEST(TouchPanelCredentials, APanelStartsItsBeatAndFetchesWhatItLacksBeforeSigningIn) {
    PanelWorld world;
    // This stored text alone makes auth() start as a panel; the test never sets touchPanelMode
    // itself.
    world.application.store().writeString(storeKeys::isTP, "true");
    world.application.authFlows().auth();
    EXPECT_TRUE(world.application.auth().touchPanelMode);
    ASSERT_TRUE(test::waitUntil([&] {
        // Replies come through the event loop and the route change through the test clock, so each
        // round of the wait has to move both.
        world.app.clock.advance(0);
        return world.application.routes().current() == "/checkPhone";
    }));
    // Nothing here calls certify(), so the certificate and the token were fetched by the start-up
    // itself before it showed the sign-in page.
    EXPECT_TRUE(world.registration.hasCertificate());
    EXPECT_TRUE(world.registration.hasMtlsToken());
    EXPECT_TRUE(world.application.touchPanelManager().beatRunning());
}
