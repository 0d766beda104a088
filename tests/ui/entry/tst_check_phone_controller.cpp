// The phone sign-in's steps: the number's filter, the code's countdown, a refused code.
#include "core/support/JsonCodec.h"
#include "testkit/TestApp.h"
#include "ui/entry/CheckPhoneController.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Types `keys` one character at a time, as the field sees each edit.
QString typed(const QString& keys) {
    // Starts empty, like a fresh field. What the filter returns becomes the text the next key is
    // added to, so a dropped character leaves no trace: in "09a1" the letter goes and the 1 is
    // offered as "091".
    QString field;
    for (const QChar key : keys)
        field = filterMobileInput(field, field + key);
    return field;
}

struct PhoneWorld {
    // Declared before the page because members are built in order and destroyed in reverse: the
    // page takes the app's flows and clock, so the app has to exist first and go last.
    test::TestApp app;
    CheckPhoneController page{app.app.authFlows(), app.clock};

    void answer(const std::string& reply) {
        // A fatal assertion in a helper ends just the helper. The calling test carries on, so one
        // missing request can also show up as failures further down.
        ASSERT_FALSE(app.server.waiting.empty());
        app.server.reply(QByteArray::fromStdString(reply));
    }
    // Drives the page from the number to the server's answer. No event loop runs between the reply
    // and the second busy() check, so the reply has to be handled inside the call.
    void codeSent(const std::string& reply) {
        page.checkAuth(QStringLiteral("09120000000"));
        EXPECT_TRUE(page.busy());
        answer(reply);
        EXPECT_FALSE(page.busy());
    }
};

} // namespace

TEST(CheckPhone, TheNumberFieldKeepsOnlyANumberStartingWith09OfElevenDigits) {
    const struct {
        const char* keys;
        const char* field;
    } cases[] = {
        {"9", ""},
        {"05", "0"},
        {"09123456789", "09123456789"},
        {"091234567890", "09123456789"},
        {"09a1", "091"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typed(QString::fromLatin1(c.keys)), QString::fromLatin1(c.field)) << c.keys;
    // A paste into an empty field keeps only its leading "0".
    EXPECT_EQ(filterMobileInput(QString(), QStringLiteral("09121")), QStringLiteral("0"));
    // Looks at the start of the number and not its length: four digits pass here although the
    // field accepts eleven.
    EXPECT_TRUE(CheckPhoneController::isMobile(QStringLiteral("0912")));
    EXPECT_FALSE(CheckPhoneController::isMobile(QStringLiteral("9912")));
}

TEST(CheckPhone, TheCodeStepCountsDownFromWhatTheServerSaysThenReturns) {
    // "sent" without a number gives 120 seconds and a known user, "no" with the number 45 gives 45
    // and a new user, and a "message" that is text gives 0.
    const struct {
        const char* reply;
        int seconds;
        bool newUser;
    } cases[] = {
        {R"({"response": "sent", "content": {"user_id": 4}})", 120, false},
        {R"({"response": "no", "message": 45, "content": {}})", 45, true},
        {R"({"message": "soon"})", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        PhoneWorld world;
        world.codeSent(c.reply);
        EXPECT_EQ(world.page.step(), LoginStates::authenticate);
        EXPECT_EQ(world.page.secondsLeft(), c.seconds);
        EXPECT_EQ(world.page.newUser(), c.newUser);
        // Counting begins once the code step is open, so a clear signalled while it opened would
        // not be counted.
        int cleared = 0;
        QObject::connect(&world.page, &CheckPhoneController::codeCleared, [&] { ++cleared; });
        // The last second's tick returns; a count of 0 returns at the first.
        for (int tick = 1; tick < c.seconds; ++tick)
            world.app.clock.advance(1000);
        // For 45 seconds the loop has ticked 44 times and the step must still hold; the advance
        // below is the 45th. For 0 the loop does not run, and that advance is the first tick.
        EXPECT_EQ(world.page.step(), LoginStates::authenticate);
        world.app.clock.advance(1000);
        EXPECT_EQ(world.page.step(), LoginStates::checkAuth);
        EXPECT_EQ(world.page.secondsLeft(), 0);
        EXPECT_EQ(cleared, 1);
        // Two of the three replies had set this, so the return has to reset it as well as the
        // step.
        EXPECT_FALSE(world.page.newUser());
    }
}

TEST(CheckPhone, NoReplyKeepsThePhoneStepAndChangeStopsTheCountdown) {
    PhoneWorld world;
    // An empty reply still has to end the busy state, which codeSent checks; otherwise the second
    // request below could not be told from a stuck first one.
    world.codeSent("");
    EXPECT_EQ(world.page.step(), LoginStates::checkAuth);

    // No "content" here, yet the count still starts at 120: five seconds later 115 are left.
    world.codeSent(R"({"response": "sent"})");
    world.app.clock.advance(5000);
    EXPECT_EQ(world.page.secondsLeft(), 115);
    world.page.backToCheckAuth();
    world.app.clock.advance(5000);
    // The count is zeroed on going back, and the five seconds after it neither revive it nor move
    // the step.
    EXPECT_EQ(world.page.secondsLeft(), 0);
    EXPECT_EQ(world.page.step(), LoginStates::checkAuth);
}

TEST(CheckPhone, ARefusedCodeIsClearedAndSaidSoForTenSeconds) {
    PhoneWorld world;
    world.codeSent(R"({"response": "sent", "content": {"user_id": 4}})");
    int cleared = 0;
    QObject::connect(&world.page, &CheckPhoneController::codeCleared, [&] { ++cleared; });
    world.page.authenticate(QStringLiteral("12345"), QString());
    // A reply without a token is what counts as a refusal; the step stays open so another code can
    // be typed.
    world.answer(R"({"msg": "wrong code"})");
    EXPECT_TRUE(world.page.codeRejected());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(world.page.step(), LoginStates::authenticate);
    // Ten seconds fall well short of the 120 this countdown starts with, so the flag goes by its
    // own time and not through a return to the phone step.
    world.app.clock.advance(10'000);
    EXPECT_FALSE(world.page.codeRejected());
}

// The code was taken but the account did not arrive: that is said, not a refused code, and the
// download can be tried again.
TEST(CheckPhone, AnAccountThatDidNotArriveIsSaidSoAndCanBeDownloadedAgain) {
    PhoneWorld world;
    world.codeSent(R"({"response": "sent", "content": {"user_id": 4}})");
    world.page.authenticate(QStringLiteral("12345"), QString());
    // The token ends the first half of the sign-in. The account's download is then a second
    // request, which must already be waiting on the next line.
    world.answer(R"({"token": "T"})");
    ASSERT_FALSE(world.app.server.waiting.empty());
    // An empty optional plays the part of a request that got no answer, as opposed to an answer
    // that says no.
    world.app.server.reply(std::nullopt);
    EXPECT_TRUE(world.page.notSynchronised());
    EXPECT_FALSE(world.page.codeRejected());
    EXPECT_FALSE(world.page.busy());

    // Goes straight to the download, with no new code passed in; the reply below is the account
    // itself.
    world.page.retry();
    EXPECT_TRUE(world.page.busy());
    world.answer(
        halvoro::Json{{"user", {{"id", 4}, {"buildings", halvoro::Json::array()}}}}.dump());
    EXPECT_FALSE(world.page.notSynchronised());
    EXPECT_FALSE(world.page.busy());
}
