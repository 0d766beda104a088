/*
 * Checks when the application opens its update page, how it shows help for a tag, and how long an
 * open dialog keeps the current page through a pushed synchronisation. Requests stop in a fake
 * gateway until the test replies, and time moves only when the manual clock is advanced, so each
 * test decides the order of request, answer and timer. The results are read from recorded routes,
 * dialogs and opened addresses, or from the current route.
 */
#include "core/services/HelpManager.h"
#include "core/services/UpdateCheck.h"
#include "core/services/session/ServerPushes.h"
#include "core/support/JsonCodec.h"
#include "testkit/FakeServerGateway.h"
#include "testkit/ManualClock.h"
#include "testkit/ModelFixtures.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Joins one check to a fake gateway, a manual clock and a list of opened routes. `check` is
// declared last because it is built from the other members, and so it is also destroyed before
// them.
class UpdateCheckTest : public ::testing::Test {
protected:
    // Runs one check that the server answers with `answer`; gives the routes opened.
    std::vector<std::string> answerWith(const std::string& answer) {
        check.checkForUpdate();
        // With nothing waiting there is no request to answer, and the routes come back as they
        // are. They pile up over calls, so a caller that wants one check's routes clears them
        // first.
        if (!gateway.waiting.empty()) gateway.reply(QByteArray::fromStdString(answer));
        return routes;
    }

    FakeServerGateway gateway;
    halvoro::test::ManualClock clock;
    AppStatics statics;
    std::vector<std::string> routes;
    UpdateCheck check{gateway, clock, statics,
                      [this](const std::string& route) { routes.push_back(route); }};
};

TEST_F(UpdateCheckTest, AsksWithoutTokenFiveSecondsAfterStart) {
    check.start();
    clock.advance(4999);
    EXPECT_TRUE(gateway.waiting.empty());
    // 4999 ms plus 1 ms makes exactly the five seconds, which pins the limit from both sides.
    clock.advance(1);
    ASSERT_EQ(gateway.waiting.size(), 1u);
    const FakeServerGateway::Request& request = gateway.waiting.front();
    EXPECT_EQ(request.endpoint, Urls::checkVersion);
    EXPECT_EQ(request.body, R"({"app_mime":"exe"})");
    EXPECT_FALSE(request.withToken);
    // The first request is still unanswered, so a repeated check would show as a second one
    // waiting.
    clock.advance(60000);
    EXPECT_EQ(gateway.waiting.size(), 1u); // once
}

// An answer announcing `version`, forced from `lastForce` until `deadline`; the server's clock
// reads 2026-12-15T10:00:00Z.
std::string forcedAnswer(const char* version, const char* lastForce, const char* deadline) {
    // The texts go into the JSON unescaped, so they must hold no quotes or backslashes. A deadline
    // that is no time, such as "later", is fine and tests the fallback.
    return R"({"version":")" + std::string(version) +
           R"(","serverTime":"2026-12-15T10:00:00Z","updateInfo":{"lastForceVersion":")" +
           lastForce + R"(","deadline":")" + deadline + R"("}})";
}

TEST_F(UpdateCheckTest, OpensTheUpdatePageOnlyForAForcedVersionPastItsDeadline) {
    struct Case {
        const char* name;
        std::string answer;
        const char* serverVersion;
        bool opens;
    };
    const Case cases[] = {
        {"deadline passed", forcedAnswer("11.2.0", "11.2.0", "2026-12-01T00:00:00Z"), "11.2.0",
         true},
        {"deadline now", forcedAnswer("11.2.0", "11.1.7", "2026-12-15T10:00:00Z"), "11.2.0", true},
        {"deadline ahead", forcedAnswer("11.2.0", "11.2.0", "2026-12-20T00:00:00Z"), "11.2.0",
         false},
        {"forced up to this version", forcedAnswer("11.2.0", "11.1.6", "2026-12-01T00:00:00Z"),
         "11.2.0", false},
        // The manual clock reads 2023, before the server's time.
        {"unreadable deadline reads as now", forcedAnswer("11.2.0", "11.2.0", "later"), "11.2.0",
         true},
        {"same version", forcedAnswer("11.1.6", "11.9.0", "2026-12-01T00:00:00Z"), "11.1.6", false},
        {"older version", forcedAnswer("11.0.0", "11.9.0", "2026-12-01T00:00:00Z"), "11.0.0",
         false},
        {"no update terms", R"({"version":"11.2.0"})", "11.2.0", false},
        {"no deadline",
         R"({"version":"11.2.0","serverTime":"2026-12-15T10:00:00Z",
             "updateInfo":{"lastForceVersion":"11.2.0"}})",
         "11.2.0", false},
        {"unreadable times both read as now",
         R"({"version":"11.2.0","serverTime":"soon",
             "updateInfo":{"lastForceVersion":"11.2.0","deadline":"later"}})",
         "11.2.0", true},
        {"no version", R"({"serverTime":"2026-12-15T10:00:00Z"})", "0.0.0", false},
        {"version not text", R"({"version":11})", "0.0.0", false},
        {"not JSON", "<html>", "0.0.0", false},
        {"empty answer", "", "0.0.0", false},
        {"a list", "[1,2]", "0.0.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases. Without this reset, an answer that has no usable
        // version would still show the 11.2.0 of an earlier case instead of 0.0.0.
        statics.serverVersion = AppVersion{"0.0.0"};
        routes.clear();
        EXPECT_EQ(answerWith(c.answer),
                  c.opens ? std::vector<std::string>{"/update"} : std::vector<std::string>{});
        // The announced version is stored even when no page opens, as with the older 11.0.0.
        EXPECT_EQ(statics.serverVersion.text, c.serverVersion);
    }
}

TEST_F(UpdateCheckTest, EndsQuietlyWithoutConnectionOrAnswer) {
    // Without a connection the check pings once and sends no request.
    gateway.connected = false;
    check.checkForUpdate();
    EXPECT_EQ(gateway.pings, 1);
    EXPECT_TRUE(gateway.waiting.empty());

    gateway.connected = true;
    check.checkForUpdate();
    // A reply without a value stands for a failed request: no page opens and the stored version
    // stays.
    gateway.reply(std::nullopt);
    EXPECT_TRUE(routes.empty());
    EXPECT_EQ(statics.serverVersion.text, "0.0.0");
}

TEST(UpdateCheck, AnAnswerAfterTheCheckIsGoneIsIgnored) {
    FakeServerGateway gateway;
    halvoro::test::ManualClock clock;
    AppStatics statics;
    {
        // The inner scope destroys the check while its request is still waiting. The answer below
        // is forced and past its deadline, so handling it would open a route and hit FAIL, or
        // store 12.0.0.
        UpdateCheck check(gateway, clock, statics, [](const std::string&) { FAIL(); });
        check.checkForUpdate();
    }
    gateway.reply(QByteArray(R"({"version":"12.0.0","serverTime":"2026-12-15T10:00:00Z",
        "updateInfo":{"lastForceVersion":"12.0.0","deadline":"2026-12-01T00:00:00Z"}})"));
    EXPECT_EQ(statics.serverVersion.text, "0.0.0");
}

// Records both ways help can appear: a list handed to a dialog, kept as tag and entry count, and a
// page opened through the launcher, kept as address and authorization.
class HelpManagerTest : public ::testing::Test {
protected:
    HelpManagerTest() {
        QObject::connect(&help, &HelpManager::helpListReady,
                         [this](const std::string& tag, const Json& list) {
                             dialogs.emplace_back(tag, list.size());
                         });
    }

    // Asks for a tag's help, answered with `answer`; gives what `done` heard.
    QString showHelp(std::optional<QByteArray> answer) {
        // The placeholder tells a callback that never ran from one that ran with an empty error,
        // which means success. The callback writes to this local, so it has to run before the
        // method returns, during the reply.
        QString heard = QStringLiteral("<not called>");
        help.showHelp("lights", [&heard](const QString& error) { heard = error; });
        gateway.reply(std::move(answer));
        return heard;
    }

    FakeServerGateway gateway;
    std::vector<std::pair<std::string, std::size_t>> dialogs;
    std::vector<std::pair<QString, QString>> opened;
    bool launches = true;
    // The launcher notes the address before it returns `launches`, so a refused launch is recorded
    // too.
    HelpManager help{gateway, QStringLiteral("https://help.example/"), [] { return "tok"; },
                     [this](const QString& url, const QString& authorization) {
                         opened.emplace_back(url, authorization);
                         return launches;
                     }};
};

// Reserved characters in the id and the tag are percent-encoded: the slash in "../admin" becomes
// %2F and stays inside one path segment, and "&" becomes %26 and starts no second parameter.
TEST_F(HelpManagerTest, PageAddress) {
    EXPECT_EQ(help.helpPageUrl("ab-12", "lights"),
              "https://help.example/helps/ab-12?limitationTag=lights");
    // The server's texts stay in their places of the address.
    EXPECT_EQ(help.helpPageUrl("../admin?x=1#f", "a&b=c"),
              "https://help.example/helps/..%2Fadmin%3Fx%3D1%23f?limitationTag=a%26b%3Dc");
}

TEST_F(HelpManagerTest, OneEntryOpensItsPageMoreOpenTheDialog) {
    // An empty list counts as success, though neither a page nor a dialog opens.
    EXPECT_EQ(showHelp(QByteArray("[]")), "");
    EXPECT_TRUE(dialogs.empty() && opened.empty());
    EXPECT_TRUE(gateway.waiting.empty());

    // Called without the helper, so that the request can be inspected before it is answered.
    help.showHelp("lights", [](const QString&) {});
    EXPECT_EQ(gateway.waiting.front().query, (ServerGateway::Query{{"tag", "lights"}}));
    EXPECT_TRUE(gateway.waiting.front().withToken);
    gateway.reply(QByteArray(R"([{"uuid":"u1"}])"));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(opened, (std::vector<std::pair<QString, QString>>{
                          {"https://help.example/helps/u1?limitationTag=lights", "Bearer tok"}}));

    EXPECT_EQ(showHelp(QByteArray(R"([{"uuid":"u1"},{"uuid":"u2"}])")), "");
    EXPECT_EQ(dialogs, (std::vector<std::pair<std::string, std::size_t>>{{"lights", 2}}));
}

TEST_F(HelpManagerTest, FailuresReachTheCaller) {
    // Three failures in turn: no reply, JSON that is an object instead of a list, and a launcher
    // that refuses the page.
    EXPECT_EQ(showHelp(std::nullopt), "help list request failed");
    EXPECT_EQ(showHelp(QByteArray("{}")), "help list is no list");
    launches = false;
    EXPECT_EQ(showHelp(QByteArray(R"([{"uuid":"u1"}])")),
              "Could not launch https://help.example/helps/u1?limitationTag=lights");
}

// A synchronisation the server pushes while a user or guest dialog is open leaves the page as
// it is, until 20 s after the last dialog asked.
TEST(ServerPushesPageHold, KeepsThePageForTwentySecondsAfterTheLastCall) {
    test::TestApp app;
    app.signIn(test::userFixture());
    AppRoutes& routes = app.app.routes();
    ServerPushes& pushes = app.app.serverPushes();
    // The page shown once a synchronisation the server pushed for building 10 has ended.
    const auto pageAfterPushedSync = [&]() -> std::string {
        // Every call starts from the same page, so the route at the end shows what this
        // synchronisation did.
        routes.replaceAll("/building");
        pushes.handleServerCommand(
            "server/building/10",
            {{"command", int(ServerCommandTypes::AppSyncRequest)}, {"value", R"({"version":99})"}});
        if (app.server.waiting.size() != 1 ||
            app.server.waiting.front().endpoint != Urls::synchronization)
            return "<no synchronisation>";
        app.server.reply(QByteArray::fromStdString(Json{{"user", test::userFixture()}}.dump()));
        // Runs what is due now without moving the time, so calling this helper does not use up any
        // of the hold.
        app.clock.advance(0);
        return routes.current();
    };

    EXPECT_EQ(pageAfterPushedSync(), "/dashboard") << "without a hold the page is left";
    pushes.holdPageAfterSync();
    EXPECT_EQ(pageAfterPushedSync(), "/building");
    // Counted from the first hold, the second comes at 15 s and moves the end from 20 s to 35 s.
    // The page is therefore still kept at 30 s and at 34.999 s, and left at 35 s.
    app.clock.advance(15000);
    pushes.holdPageAfterSync(); // a second dialog moves the end
    app.clock.advance(15000);
    EXPECT_EQ(pageAfterPushedSync(), "/building");
    app.clock.advance(4999);
    EXPECT_EQ(pageAfterPushedSync(), "/building");
    app.clock.advance(1);
    EXPECT_EQ(pageAfterPushedSync(), "/dashboard");

    // The hold ends by itself: a later call holds again, and lets go again.
    pushes.holdPageAfterSync();
    EXPECT_EQ(pageAfterPushedSync(), "/building");
    app.clock.advance(20000);
    EXPECT_EQ(pageAfterPushedSync(), "/dashboard");
}

} // namespace
