// The account's own name, e-mail address and wallet balance on the server, and the hidden server
// messages.
#include "core/model/User.h"
#include "core/model/session/StoredSession.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/session/MainService.h"
#include "core/services/session/ProfileService.h"
#include "testkit/ModelFixtures.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// A signed-in fixture account with a store of its own.
struct ProfileWorld {
    // Declared before app so that the store's folder outlives the app using it.
    test::StoreTestFolder folder;
    test::TestApp app;
    ProfileService& profile = app.app.profileService();
    std::shared_ptr<User> user;

    ProfileWorld() {
        app.app.store().init(folder.storeFolder());
        app.app.store().writeString(storeKeys::mobile, "09120000000");
        user = app.signIn(test::userFixture());
        // Emptied so that a balance seen later can only come from the server's answer and not from
        // the fixture.
        user->walletAmount.reset();
    }
    // Valid only while a request is waiting, since front() of an empty queue is undefined; the
    // tests call it before they answer.
    const FakeServerGateway::Request& request() const { return app.server.waiting.front(); }
    void answer(std::optional<std::string> reply) {
        ASSERT_FALSE(app.server.waiting.empty());
        app.server.reply(reply ? std::optional(QByteArray::fromStdString(*reply)) : std::nullopt);
    }
    // The account as the store keeps it.
    std::shared_ptr<User> stored() {
        // Builds the account anew from the store, so a check on it sees what was written and not
        // the object in memory. Null means that no session could be restored.
        auto restored = StoredSession(app.app.store(), app.app.secrets()).restore(app.context());
        return restored ? *restored : nullptr;
    }
};

} // namespace

// Runs three changes against four replies, each pair in its own world: the account in memory and
// the saved one may change only on "ok".
TEST(ProfileService, AChangeIsKeptAndSavedOnlyWhenTheServerSaysOk) {
    struct Case {
        const char* name;
        std::function<void(ProfileService&, ProfileService::Done)> ask;
        Urls endpoint;
        ServerGateway::Query query;
        // Applied to the account in memory and, where the case allows it, to the restored one.
        std::function<bool(const User&)> changed;
        // The stored record carries the change (the verified mark is not stored: the server
        // gives it with the account at every synchronisation).
        bool stored = true;
    };
    const Case cases[] = {
        {"name",
         [](ProfileService& p, auto done) { p.editName("Sara", done); },
         Urls::editProfile,
         {{"name", "Sara"}},
         [](const User& u) { return u.name == "Sara"; }},
        {"e-mail, with a code sent to it",
         [](ProfileService& p, auto done) { p.editEmail("s@x.io", done); },
         Urls::editProfile,
         {{"sendVerification", "1"}, {"email", "s@x.io"}},
         [](const User& u) { return u.email == "s@x.io"; }},
        {"e-mail code",
         [](ProfileService& p, auto done) { p.verifyEmail("12345", done); },
         Urls::verifyEmail,
         {{"code", "12345"}},
         [](const User& u) { return u.emailVerified == 1; },
         false},
    };
    for (const Case& c : cases) {
        for (const auto& [reply, ok] :
             std::vector<std::pair<std::optional<std::string>, bool>>{{R"({"msg":"ok"})", true},
                                                                      {R"({"msg":"error"})", false},
                                                                      {"not json", false},
                                                                      {std::nullopt, false}}) {
            ProfileWorld world;
            // Starts unverified, so that the mark becoming 1 in the code case is a visible change.
            world.user->emailVerified = 0;
            std::optional<bool> heard;
            c.ask(world.profile, [&](bool answer) { heard = answer; });
            ASSERT_EQ(world.app.server.waiting.size(), 1u) << c.name;
            EXPECT_EQ(world.request().endpoint, c.endpoint) << c.name;
            // Compares the complete query, so a parameter too many fails just like a missing one.
            EXPECT_EQ(world.request().query, c.query) << c.name;
            EXPECT_TRUE(world.request().withToken) << c.name;
            world.answer(reply);
            EXPECT_EQ(heard, ok) << c.name << " " << reply.value_or("(failed)");
            EXPECT_EQ(c.changed(*world.user), ok) << c.name;
            const auto stored = world.stored();
            // The sign-in in this fixture saves no session, so finding one after the answer proves
            // that the accepted change wrote it, and finding none that a refused one did not.
            EXPECT_EQ(stored != nullptr, ok) << c.name << ": saved";
            if (stored && c.stored) {
                EXPECT_TRUE(c.changed(*stored)) << c.name;
            }
        }
    }
}

TEST(ProfileService, AnAnswerForAnAccountSignedOutMeanwhileChangesNothing) {
    ProfileWorld world;
    // Keeps the first account alive after the second sign-in, so that both can be checked for the
    // late name.
    const auto before = world.user;
    // The callback must not run at all here; reaching it fails the test.
    world.profile.editName("Late", [](bool) { FAIL() << "nobody to tell"; });
    world.app.signIn(test::userFixture());
    world.answer(R"({"msg":"ok"})");
    EXPECT_NE(before->name, "Late");
    EXPECT_NE(world.app.auth().user->name, "Late");
}

// The number must be a JSON integer: 0 is a real balance and is kept, while the text "750" and the
// fraction 7.5 count as no balance.
TEST(ProfileService, TheWalletBalanceIsKeptOnlyWhenItIsAnInteger) {
    const struct {
        std::optional<std::string> reply;
        std::optional<std::int64_t> amount;
    } cases[] = {
        {R"({"walletAmount": 750})", 750},
        {R"({"walletAmount": 0})", 0},
        {R"({"msg": "ok"})", std::nullopt},
        {R"({"walletAmount": "750"})", std::nullopt},
        {R"({"walletAmount": 7.5})", std::nullopt},
        {"[]", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ProfileWorld world;
        // Two levels: the outer one says whether the callback ran, the inner one whether it
        // brought an amount. Assigning an empty amount still fills the outer one.
        std::optional<std::optional<std::int64_t>> heard;
        world.profile.fetchWalletBalance(
            [&](std::optional<std::int64_t> amount) { heard = amount; });
        ASSERT_EQ(world.request().endpoint, Urls::getWalletInfo);
        EXPECT_TRUE(world.request().query.empty());
        world.answer(c.reply);
        const std::string said = c.reply.value_or("(failed)");
        ASSERT_TRUE(heard) << said;
        EXPECT_EQ(*heard, c.amount) << said;
        // After an unusable answer the balance stays empty, as the fixture left it.
        EXPECT_EQ(world.user->walletAmount, c.amount) << said;
        if (c.amount) {
            const auto stored = world.stored();
            ASSERT_TRUE(stored) << said;
            EXPECT_EQ(stored->walletAmount, c.amount) << said;
        }
    }
}

TEST(MainServiceHiddenMessages, HidingAddsTheIdOnceAndWritesTheList) {
    test::StoreTestFolder folder;
    test::TestApp app;
    app.app.store().init(folder.storeFolder());
    MainService& service = app.app.mainService();
    // Begins with a duplicate on purpose. Hiding 7 drops the second 4 and appends 7, giving 4, 2,
    // 7; hiding 2, already listed, changes neither the content nor the order.
    service.hiddenMessages = {4, 2, 4};
    service.hideMessage(7);
    service.hideMessage(2);
    EXPECT_EQ(service.hiddenMessages, (std::vector<std::int64_t>{4, 2, 7}));
    EXPECT_EQ(app.app.store().readString(storeKeys::hiddenMessages), "[4,2,7]");
    EXPECT_FALSE(service.messagesShown) << "until a message dialog closes";
}
