// The client against the local API server over real TLS: sign-in end to end, the reactions to
// error statuses, certificate checks, the time limit and a server that dies mid-request.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/session/AuthFlows.h"
#include "core/support/JsonCodec.h"
#include "testca/TestCertificates.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace halvoro;

namespace {

constexpr const char* kMobile = "09120000001";

test::TestApp::Options againstServer(const test::FakeApi& api, const QString& trustedCa,
                                     int timeoutMs, const QString& keyFolder) {
    test::TestApp::Options options = test::againstFakeApi(api, keyFolder);
    // An empty path keeps the CA file that againstFakeApi has set, so a test names one just when
    // the trust itself is under test.
    if (!trustedCa.isEmpty()) options.settings.apiCaFile = trustedCa;
    options.settings.requestTimeoutMs = timeoutMs;
    return options;
}

// An application whose server requests reach the local API server.
struct HttpsApp {
    // The order of these members matters: the constructor takes the key folder from `folder` to
    // build `app`, and `flows` refers into `app`. Destruction runs the other way, so the
    // application is gone before its folder is.
    test::StoreTestFolder folder;
    test::TestApp app;
    AuthFlows& flows = app.app.authFlows();

    // A second application on the store of `same` shares its store and key.
    explicit HttpsApp(const test::FakeApi& api, const QString& trustedCa = {},
                      int timeoutMs = 30000, const test::StoreTestFolder* same = nullptr)
        : app(againstServer(api, trustedCa, timeoutMs, (same ? *same : folder).keyFolder())) {
        // Store and key folder must come from the same StoreTestFolder, here and in the
        // initializer above; otherwise the second application could not decipher what the first
        // one stored.
        app.app.store().init((same ? *same : folder).storeFolder());
    }

    // The answer of one call through the application's server gateway.
    std::optional<QByteArray> call(Urls url, ServerGateway::Query query = {},
                                   bool withToken = true) {
        // A failed call also answers, with an empty optional, so a separate flag is needed to tell
        // "failed" from "not answered yet".
        bool answered = false;
        std::optional<QByteArray> body;
        app.app.server().call(url, query, withToken, [&](std::optional<QByteArray> answer) {
            answered = true;
            body = std::move(answer);
        });
        EXPECT_TRUE(test::waitUntil([&] { return answered; }));
        return body;
    }
    // Signs in as a user would: checkPhone makes the server issue a code, lastCode reads it from
    // the server, and login hands it in. The assertions leave just this function, not the calling
    // test, so a test that depends on the user checks for it again.
    void signIn(test::FakeApi& api) {
        bool sent = false;
        // The flag is set just by a reply with content, so a refused phone number shows up as a
        // wait that runs out.
        flows.checkPhone(kMobile, [&](std::optional<Json> reply) { sent = reply.has_value(); });
        ASSERT_TRUE(test::waitUntil([&] { return sent; }));
        // Empty means no outcome yet and false means a refused sign-in, so the wait ends in both
        // cases and the next assertion tells them apart.
        std::optional<bool> signedIn;
        flows.login(api.lastCode(kMobile).toStdString(), "", [&](AuthFlows::SignIn outcome) {
            signedIn = outcome == AuthFlows::SignIn::signedIn;
        });
        ASSERT_TRUE(test::waitUntil([&] { return signedIn.has_value(); }));
        ASSERT_TRUE(*signedIn);
        app.clock.advance(0);
    }
};

} // namespace

TEST(ApiOverHttps, SignInWithACodeIsStoredEncipheredAndRestoredAtTheNextStart) {
    test::FakeApi api;
    HttpsApp first(api);
    first.signIn(api);
    ASSERT_TRUE(first.app.auth().user);
    EXPECT_EQ(first.app.auth().user->buildings.size(), 1u);
    EXPECT_EQ(first.app.app.routes().current(), "/building");
    EXPECT_EQ(first.app.auth().selectedBuildingId, 10);
    const std::string stored = first.app.app.store().readString(storeKeys::user);
    EXPECT_FALSE(stored.empty());
    // The building's name serves as the probe: it is in the user's data, as the restored user
    // below shows, so plain storage would contain it.
    EXPECT_EQ(stored.find("Villa"), std::string::npos); // enciphered, not plain

    // `next` opens the store and key of `first` and does not sign in; auth() has to bring the user
    // back from what was stored.
    HttpsApp next(api, {}, 30000, &first.folder);
    next.flows.auth();
    next.app.clock.advance(0);
    ASSERT_TRUE(next.app.auth().user);
    EXPECT_EQ(next.app.auth().user->buildings.front()->name, "Villa");
    // The restored token still opens the server.
    EXPECT_TRUE(next.call(Urls::synchronization));

    next.app.auth().logout();
    EXPECT_FALSE(next.app.app.store().containsKey(storeKeys::user));
    EXPECT_FALSE(next.app.auth().user);
}

// Qt posts an undeclared body as a form (and warns): the sign-in's requests without a token and
// a music list's with one all arrive declared JSON.
TEST(ApiOverHttps, EveryPostIsDeclaredJsonWithOrWithoutItsToken) {
    test::FakeApi api;
    HttpsApp app(api);
    app.signIn(api);
    // signIn has already sent the requests without a token; this one adds a request that carries
    // it.
    EXPECT_TRUE(app.call(Urls::getSongs, {{"type", "newest"}}));
    const Json requests = api.requests();
    std::vector<std::string> paths;
    for (const Json& request : requests) {
        paths.push_back(request.at("path").get<std::string>());
        // A missing header reads as an empty string and fails the comparison, where at() would
        // throw.
        EXPECT_EQ(request.at("headers").value("content-type", ""), "application/json")
            << paths.back();
    }
    // Both paths must be in the log; without this check the loop above would also pass on an empty
    // one.
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/api/newCheckPhone"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/api/musicManager/songs/getSongs"),
              paths.end());
}

TEST(ApiOverHttps, ErrorStatusesHaveTheirReactions) {
    // `fault` is the answer the server is told to give, and `shown` lists the expected messages as
    // title and text. Each error line ends in a newline, so ["x", "y"] is shown as "x\ny\n".
    struct Case {
        const char* name;
        Urls url;
        Json fault;
        bool stillSignedIn;
        std::vector<std::pair<std::string, std::string>> shown;
    };
    const Case cases[] = {
        {"401 from the main server signs out", Urls::getStatus, {{"status", 401}}, false, {}},
        {"401 from the support desk does not", Urls::tickets, {{"status", 401}}, true, {}},
        {"403 shows the server's errors",
         Urls::getStatus,
         {{"status", 403}, {"body", R"({"errors": {"a": ["no"]}})"}},
         true,
         {{"خطا", "no\n"}}},
        {"422 shows the server's errors",
         Urls::getStatus,
         {{"status", 422}, {"body", R"({"errors": {"m": ["x", "y"]}})"}},
         true,
         {{"خطا", "x\ny\n"}}},
        {"503 says the server is being updated",
         Urls::getStatus,
         {{"status", 503}},
         true,
         {{"سرور در حال بروز رسانی است", "لطفا پس از دقایقی دوباره امتحان کنید ..."}}},
    };
    test::FakeApi api;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each case, because the 401 case ends its session.
        HttpsApp client(api);
        client.signIn(api);
        // Capturing starts after the sign-in, so the list holds just what the failing call shows.
        CapturedSnackbars shown(client.app.app.snackbar());
        Json fault = c.fault;
        // The fault is tied to the one path under test; the other paths keep answering normally.
        fault["path"] = std::string(urlInfo(c.url).path);
        api.setFault(fault);
        EXPECT_FALSE(client.call(c.url));
        client.app.clock.advance(0);
        EXPECT_EQ(bool(client.app.auth().user), c.stillSignedIn);
        EXPECT_EQ(shown.shown, c.shown);
        // The server outlives the client of each case, so a fault left in place could reach the
        // next one.
        api.clearFaults();
    }
}

// A stored token that does not decipher to a token goes to no server, neither as "Bearer " with
// nothing nor as the noise a wrong key makes; the main server's unreadable token signs out.
TEST(ApiOverHttps, AnUnreadableTokenIsSentAsNoAuthorization) {
    // This key comes from the number that signs in, so a text enciphered with it deciphers in the
    // client; the other key comes from a different number and yields noise.
    const Cipher ownKey(QByteArray(kMobile).toBase64().toStdString());
    const Cipher otherKey(QByteArray("09129999999").toBase64().toStdString());
    struct Case {
        const char* name;
        std::string storedToken;
        Urls url;
        bool stillSignedIn;
    };
    const Case cases[] = {
        {"enciphered under another key", otherKey.encryptStringWithZeroPadding("token-of-someone"),
         Urls::getSongs, false},
        {"not Base64", "%%%", Urls::getSongs, false},
        {"deciphers to nothing", ownKey.encryptStringWithZeroPadding("   "), Urls::getSongs, false},
        {"deciphers to two header lines",
         ownKey.encryptStringWithZeroPadding("abc\r\nX-Injected: 1"), Urls::getSongs, false},
        {"support desk, unreadable: no header, still signed in", "%%%", Urls::tickets, true},
    };
    test::FakeApi api;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpsApp client(api);
        client.signIn(api);
        ASSERT_TRUE(client.app.auth().user);
        // The token is replaced in memory after a real sign-in, so all else about the session is
        // valid and just the token can cause what follows.
        client.app.auth().user->token = c.storedToken;
        // Drops the sign-in's own requests, so that the count below covers this call alone.
        api.clearRequests();
        client.call(c.url);
        client.app.clock.advance(0);
        const std::string path(urlInfo(c.url).path);
        int asked = 0;
        for (const Json& request : api.requests()) {
            // Requests to other paths are passed over.
            if (request["path"] != path) continue;
            ++asked;
            EXPECT_FALSE(request["headers"].contains("authorization")) << request.dump();
            // The token with a line break must not turn into a second header line.
            EXPECT_FALSE(request["headers"].contains("x-injected")) << request.dump();
        }
        // The request itself still goes out, exactly once; it is just the header that is left out.
        // Without this count, a call that was never sent would pass the loop.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(bool(client.app.auth().user), c.stillSignedIn);
    }
}

TEST(ApiOverHttps, ARefusalIsWordedInTheUsersLanguage) {
    const struct {
        Language language;
        std::pair<std::string, std::string> shown;
    } cases[] = {
        {Language::Persian, {"خطا", "قالب شماره موبایل نادرست است.\n"}},
        {Language::English, {"Error", "The mobile format is invalid.\n"}},
        {Language::Arabic, {"خطأ", "تنسيق رقم الجوال غير صالح.\n"}},
    };
    test::FakeApi api;
    for (const auto& c : cases) {
        SCOPED_TRACE(languageCode(c.language));
        HttpsApp client(api);
        // Must be set before the call, since the language in use then decides the wording of both
        // the title and the server's text.
        client.app.app.language() = c.language;
        CapturedSnackbars shown(client.app.app.snackbar());
        // "12" is not a mobile number, so the server refuses it. No token is asked for, as this
        // client never signs in.
        EXPECT_FALSE(client.call(Urls::checkPhone, {{"mobile", "12"}}, false));
        // Stops here on an empty list, because back() on it would be undefined.
        ASSERT_FALSE(shown.shown.empty());
        EXPECT_EQ(shown.shown.back(), c.shown);
    }
}

// Another server that the main one redirects to, one the client trusts as much, never sees the
// token.
TEST(ApiOverHttps, ARequestWithItsTokenFollowsNoRedirectToAnotherOrigin) {
    test::FakeApi api;
    test::FakeApi elsewhere;
    QTemporaryDir folder;
    const QString bothCas = folder.filePath(QStringLiteral("both.pem"));
    QFile both(bothCas);
    ASSERT_TRUE(both.open(QIODevice::WriteOnly));
    // A PEM file may hold several certificates one after the other, so joining the two CA files
    // makes the client trust both servers.
    for (const QString& ca : {api.caFile(), elsewhere.caFile()}) {
        QFile file(ca);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        both.write(file.readAll());
    }
    // Closing writes out buffered data before the client reads the file.
    both.close();
    HttpsApp client(api, bothCas);
    client.signIn(api);
    // From here on, a request in this log can come just from a followed redirect.
    elsewhere.clearRequests();
    const std::string path(urlInfo(Urls::getStatus).path);
    for (const int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        api.setFault(
            {{"path", path},
             {"status", status},
             {"location", elsewhere.url(QString::fromStdString(path)).toString().toStdString()}});
        // The answer is not looked at; the other server's log is what decides.
        client.call(Urls::getStatus);
        EXPECT_TRUE(elsewhere.requests().empty()) << elsewhere.requests().dump();
    }
    // Without a token, a request still follows a redirect to another origin that it trusts.
    const std::string open(urlInfo(Urls::checkVersion).path);
    api.setFault(
        {{"path", open},
         {"status", 307},
         {"location", elsewhere.url(QString::fromStdString(open)).toString().toStdString()}});
    // This is the counter-check: the same other origin is reached when no token is involved, so
    // the empty logs above come from the token rule and not from a failed certificate check.
    client.call(Urls::checkVersion, {}, false);
    EXPECT_EQ(elsewhere.requests().size(), 1u) << "the other origin is trusted";
    // The same origin is still followed.
    api.setFault({{"path", path},
                  {"status", 307},
                  {"location", api.url(QString::fromStdString(path)).toString().toStdString()}});
    EXPECT_TRUE(client.call(Urls::getStatus));
}

TEST(ApiOverHttps, AServerWhoseCertificateDoesNotValidateIsNeverAsked) {
    test::FakeApi api;
    QTemporaryDir folder;
    // The client is given a CA that did not issue the server's certificate.
    HttpsApp client(api, halvoro::testca::writeUnrelatedCa(folder.path()));
    api.clearRequests();
    EXPECT_FALSE(client.call(Urls::checkVersion));
    // The TLS handshake fails before any HTTP is sent, so the server has nothing to log.
    EXPECT_TRUE(api.requests().empty());
}

TEST(ApiOverHttps, ASilentOrDeadServerFailsTheRequestAndKeepsTheSession) {
    test::FakeApi api;
    // One second is the limit for each request of this client, and the 4000 ms delay below is well
    // past it.
    HttpsApp client(api, {}, 1000);
    client.signIn(api);
    // Taken before the failures, to be compared with the store at the end.
    const std::string stored = client.app.app.store().readString(storeKeys::user);

    // Silent past the time limit.
    api.setFault({{"path", "/api/synchronization"}, {"delayMs", 4000}});
    std::optional<bool> synchronised;
    client.flows.synchronize({}, [&](bool ok) { synchronised = ok; });
    ASSERT_TRUE(test::waitUntil([&] { return synchronised.has_value(); }));
    EXPECT_FALSE(*synchronised);

    // Killed while it holds the request.
    api.setFault({{"path", "/api/synchronization"}, {"delayMs", 8000}});
    // Without the reset, the false left from the first attempt would end the wait at once and the
    // second attempt would go unchecked.
    synchronised.reset();
    client.flows.synchronize({}, [&](bool ok) { synchronised = ok; });
    // Comes last, since no further request can be answered after it.
    api.kill();
    ASSERT_TRUE(test::waitUntil([&] { return synchronised.has_value(); }));
    EXPECT_FALSE(*synchronised);
    // Unlike a 401 from the main server, a request that gets no answer must not sign out: the user
    // stays in memory and the stored text is unchanged.
    EXPECT_TRUE(client.app.auth().user);
    EXPECT_EQ(client.app.app.store().readString(storeKeys::user), stored);
}
