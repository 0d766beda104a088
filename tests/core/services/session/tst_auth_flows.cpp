/*
 * Drives the sign-in, guest, panel and support-access flows against a fake server, a stepped clock
 * and a store in a test folder. A typical test starts a flow, answers the waiting requests one by
 * one in the order they were sent, and then checks the account in memory, the stored keys and the
 * current page. A sign-in takes two answers, first a token and then the account, and several tests
 * stop or spoil the second one. Restarts are played by building a second application on the same
 * folder. Page changes are deferred, so the clock has to be stepped before the current page is
 * read.
 */
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/StoredSession.h"
#include "core/model/store/InstallKeyFile.h"
#include "core/model/store/SecureValues.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerPushes.h"
#include "core/services/session/SupportAccessCountdown.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/ModelFixtures.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// A test application with its own store, whose pages are deferred to the next clock step.
struct FlowsWorld {
    // Has to be declared before the application, because the constructor asks it for the key
    // folder while the application is being initialised.
    test::StoreTestFolder folder;
    test::TestApp app;
    // This and the store below are references into the application, so they are valid only as long
    // as it lives.
    AuthFlows& flows = app.app.authFlows();
    StorageManager& store = app.app.store();

    // A second application on the store of `same` shares its store and key; `keyFolder`, when
    // given, is where the key lives instead. `installedAsPanel`: the settings say this computer
    // is a wall panel.
    explicit FlowsWorld(const test::StoreTestFolder* same = nullptr, QString keyFolder = {},
                        bool installedAsPanel = false)
        : app(options(keyFolder.isEmpty() ? (same ? *same : folder).keyFolder() : keyFolder,
                      installedAsPanel)) {
        // Opens the store before a test can use it. A separate key folder changes only where the
        // key lives; the store still comes from the shared folder, or from this world's own one.
        store.init((same ? *same : folder).storeFolder());
    }
    static test::TestApp::Options options(const QString& keyFolder, bool installedAsPanel) {
        test::TestApp::Options options;
        options.installKeyFolder = keyFolder;
        options.settings.touchPanel = installedAsPanel;
        return options;
    }
    // Stepping by zero runs the page change that is due without moving time on, so timers measured
    // by a test are not disturbed. Reading the current page without this step could give the
    // previous one.
    std::string route() {
        app.clock.advance(0);
        return app.app.routes().current();
    }
    // Answers the oldest waiting request with `reply`.
    void answer(const std::string& reply) {
        // A fatal assertion leaves only this helper, not the test that called it. It keeps the
        // reply from being sent to an empty queue, and the test then goes on with its own checks.
        ASSERT_FALSE(app.server.waiting.empty());
        app.server.reply(QByteArray::fromStdString(reply));
    }
    // Looks at the oldest request without removing it, so a request must be waiting.
    Urls nextRequest() const { return app.server.waiting.front().endpoint; }
    // The fixture account with only the buildings of `ids`.
    static Json account(std::vector<std::int64_t> ids) {
        // Buildings keep the order of the fixture, not that of the ids passed in, and an empty
        // list gives an account without buildings. Employees are cleared so that support access
        // exists only where a test adds it.
        Json json = test::userFixture();
        Json kept = Json::array();
        for (const Json& building : json["buildings"])
            if (std::find(ids.begin(), ids.end(), building["id"].get<std::int64_t>()) != ids.end())
                kept.push_back(building);
        json["buildings"] = kept;
        json["employees"] = Json::array();
        return json;
    }
    // Buildings 10 and 20, the account (id 7) support staff of both and a member of 20 as well.
    static Json supportStaffAccount() {
        Json json = account({10, 20});
        json["employees"] = parseJson(R"([{"building_id": 10, "employee_id": 7, "active": 1},
                                          {"building_id": 20, "employee_id": 7, "active": 1}])");
        // Leaves the account no membership in building 10, so its employee entry is the only way
        // in. The next line gives it a user entry in building 20, which is why losing support
        // access must not cost it that building.
        json["buildings"][0]["users"] = Json::array();
        json["buildings"][1]["users"] = parseJson(R"([{"id": 7, "mobile": "09120000000"}])");
        return json;
    }
};

} // namespace

TEST(AuthFlows, SignInWithTheCodeSynchronisesSavesAndOpensTheFirstPage) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> buildings;
        const char* route;
    };
    // Exactly one building opens that building's page directly. With none or with several there is
    // no single page to choose, so both lead to the dashboard.
    for (const Case& c :
         {Case{"one building", {10}, "/building"}, Case{"two buildings", {10, 20}, "/dashboard"},
          Case{"none", {}, "/dashboard"}}) {
        SCOPED_TRACE(c.name);
        FlowsWorld world;
        std::optional<Json> phone;
        world.flows.checkPhone("09120000000", [&](std::optional<Json> reply) { phone = reply; });
        world.answer(R"({"response": "sent", "message": 1, "content": {"email": "a@b.co"}})");
        ASSERT_TRUE(phone);
        EXPECT_EQ(world.app.auth().mobile, "09120000000");
        EXPECT_EQ(world.app.auth().email, "a@b.co");

        // An empty optional means that the callback has not run, which a plain false could not
        // tell apart from a failed sign-in.
        std::optional<bool> signedIn;
        world.flows.login("1234", "", [&](AuthFlows::SignIn outcome) {
            signedIn = outcome == AuthFlows::SignIn::signedIn;
        });
        // The query is an ordered list of pairs, and the code from the message travels as the
        // second one, under the name password.
        EXPECT_EQ(world.app.server.waiting.front().query[1],
                  (std::pair<std::string, std::string>("password", "1234")));
        world.answer(R"({"token": "T"})");
        ASSERT_EQ(world.nextRequest(), Urls::synchronization);
        EXPECT_TRUE(world.app.server.waiting.front().withToken);
        // The sign-in is reported only after this second answer; the token alone does not complete
        // it.
        world.answer(Json{{"user", FlowsWorld::account(c.buildings)}}.dump());
        EXPECT_EQ(signedIn, true);
        ASSERT_TRUE(world.app.auth().user);
        EXPECT_EQ(world.app.auth().user->token, "T"); // the token of the sign-in is kept
        EXPECT_EQ(world.route(), c.route);
        EXPECT_FALSE(world.flows.forceSync());

        // What was saved is what the next start restores.
        FlowsWorld next(&world.folder);
        // Runs the start-up decision, which reads the stored account; no server answer is given in
        // this part.
        next.flows.auth();
        ASSERT_TRUE(next.app.auth().user);
        EXPECT_EQ(next.app.auth().user->buildings.size(), c.buildings.size());
    }
}

TEST(AuthFlows, SignInRepliesThatSignNobodyIn) {
    // Covers JSON null, no text, text that is not JSON, an object without a token and a token of
    // the wrong type: the number 5 is not accepted in place of a string.
    for (const char* reply : {"null", "", "not json", R"({"msg": "ok"})", R"({"token": 5})"}) {
        SCOPED_TRACE(reply);
        FlowsWorld world;
        CapturedSnackbars shown(world.app.app.snackbar());
        std::optional<bool> signedIn;
        world.flows.login("1234", "", [&](AuthFlows::SignIn outcome) {
            signedIn = outcome == AuthFlows::SignIn::signedIn;
        });
        world.answer(reply);
        EXPECT_EQ(signedIn, false);
        EXPECT_FALSE(world.app.auth().user);
        // Without a usable token no account download may be requested.
        EXPECT_TRUE(world.app.server.waiting.empty());
    }
}

// A code the server took is not a sign-in until the account arrived: the user is told, and the
// download is tried again with the token the code gave.
TEST(AuthFlows, ACodeTakenWhoseAccountDoesNotArriveCanBeDownloadedAgain) {
    FlowsWorld world;
    world.flows.checkPhone("09120000000", [](std::optional<Json>) {});
    world.answer(R"({"response": "sent", "message": 1, "content": {}})");
    std::optional<AuthFlows::SignIn> outcome;
    world.flows.login("1234", "", [&](AuthFlows::SignIn result) { outcome = result; });
    world.answer(R"({"token": "T"})");
    ASSERT_EQ(world.nextRequest(), Urls::synchronization);
    // No reply at all, as when the connection is lost between the token and the account.
    world.app.server.reply(std::nullopt);
    EXPECT_EQ(outcome, AuthFlows::SignIn::notSynchronised);
    EXPECT_NE(world.route(), "/building");
    EXPECT_FALSE(world.store.containsKey(storeKeys::user)) << "nothing saved of a half sign-in";

    std::optional<bool> retried;
    // Starts directly with the download, so the user needs no new code. The token is held by the
    // account object in memory, since nothing has been stored at this point.
    world.flows.retrySignIn([&](bool ok) { retried = ok; });
    ASSERT_EQ(world.nextRequest(), Urls::synchronization);
    EXPECT_TRUE(world.app.server.waiting.front().withToken);
    EXPECT_EQ(world.app.auth().user->token, "T");
    world.answer(Json{{"user", FlowsWorld::account({10})}}.dump());
    EXPECT_EQ(retried, true);
    EXPECT_EQ(world.route(), "/building");
    EXPECT_TRUE(world.store.containsKey(storeKeys::user));
}

TEST(AuthFlows, AnUnreadableSynchronisationKeepsTheStoredAccount) {
    FlowsWorld world;
    world.app.signIn(FlowsWorld::account({10, 20}));
    world.app.auth().user->token = "T";
    ASSERT_TRUE(world.flows.save());
    // Kept as the raw stored text, so a failed download that changed the saved value in any way
    // would show in the comparison below.
    const std::string stored = world.store.readString(storeKeys::user);
    // The replies fail at different depths: no object, no user, a user whose buildings have the
    // wrong type, and text that is not JSON. The third one matters most, because a user is present
    // and a partial read could replace the good account.
    for (const char* reply : {"null", R"({"user": null})", R"({"user": {"buildings": 5}})", "x"}) {
        SCOPED_TRACE(reply);
        std::optional<bool> done;
        // The first callback is for success only, while the second one receives the result either
        // way.
        world.flows.synchronize([] { FAIL() << "onDone after a failure"; },
                                [&](bool ok) { done = ok; });
        world.answer(reply);
        EXPECT_EQ(done, false);
        EXPECT_EQ(world.app.auth().user->buildings.size(), 2u);
        EXPECT_EQ(world.store.readString(storeKeys::user), stored);
    }
}

TEST(AuthFlows, ASecondSynchronisationWhileOneWaitsAnswersFalseAtOnce) {
    FlowsWorld world;
    world.app.signIn(FlowsWorld::account({10}));
    world.flows.synchronize({});
    std::optional<bool> second;
    bool secondDone = false;
    // The second call is turned away rather than queued: it gets false before any answer arrives,
    // adds no request, and its success callback stays unused even when the first download
    // succeeds.
    world.flows.synchronize([&] { secondDone = true; }, [&](bool ok) { second = ok; });
    EXPECT_EQ(second, false);
    EXPECT_EQ(world.app.server.waiting.size(), 1u);
    world.answer(Json{{"user", FlowsWorld::account({10})}}.dump());
    EXPECT_FALSE(secondDone);
}

TEST(AuthFlows, AnAnswerAfterSignOutTouchesNothing) {
    FlowsWorld world;
    world.app.signIn(FlowsWorld::account({10}));
    // Saved first, so that the missing key at the end shows that signing out removed it and that
    // the late answer did not write it back.
    world.flows.save();
    std::optional<bool> done;
    world.flows.synchronize({}, [&](bool ok) { done = ok; });
    // The download is still waiting here. Its answer must report failure instead of bringing back
    // the account that has just left.
    world.app.auth().logout();
    world.answer(Json{{"user", FlowsWorld::account({10})}}.dump());
    EXPECT_EQ(done, false);
    EXPECT_FALSE(world.app.auth().user);
    EXPECT_FALSE(world.store.containsKey(storeKeys::user));
    EXPECT_EQ(world.route(), "/");
}

// A computer is a panel when the settings say so or when the stored flag is exactly "true"; "yes"
// does not count. A readable stored account comes first and opens the dashboard even on an
// unregistered panel. Without an account, an unregistered panel goes to registration and a
// registered one to the phone page.
TEST(AuthFlows, StartUpDecision) {
    struct Case {
        const char* name;
        const char* isTP;        // nullptr: not stored
        bool installedAsPanel;   // the settings say this computer is a wall panel
        std::int64_t boardId;    // the panel's registration; 0: not registered
        const char* storedUnder; // "this" or "another" installation's key; nullptr: none
        bool panel;
        bool signedIn;
        const char* route;
    };
    const Case cases[] = {
        {"nothing stored", nullptr, false, 0, nullptr, false, false, "/checkPhone"},
        {"a stored account", nullptr, false, 0, "this", false, true, "/dashboard"},
        {"isTP yes is no panel", "yes", false, 0, nullptr, false, false, "/checkPhone"},
        {"an unregistered panel", "true", false, 0, nullptr, true, false, "/tpRegistration"},
        {"installed as a panel, unregistered", nullptr, true, 0, nullptr, true, false,
         "/tpRegistration"},
        {"a registered panel without account", nullptr, true, 7, nullptr, true, false,
         "/checkPhone"},
        {"an unregistered panel with an account", nullptr, true, 0, "this", true, true,
         "/dashboard"},
        {"sealed under another installation's key", nullptr, false, 0, "another", false, false,
         "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowsWorld world(nullptr, {}, c.installedAsPanel);
        // The flag, the registration and the account have to be in place before auth() is called
        // below, since that call makes the decision.
        if (c.isTP) world.store.writeString(storeKeys::isTP, c.isTP);
        TouchPanelRegistration& registration = world.app.auth().registration;
        registration.deviceId = c.boardId;
        // A registered panel that holds its certificate and token asks the server nothing.
        if (c.boardId > 0) {
            registration.privateKeyPem = "K";
            registration.certificatePem = "C";
            registration.mtlsToken = "M";
        }
        if (c.storedUnder) {
            auto account = User::fromJson(FlowsWorld::account({10, 20}));
            account->token = "T";
            account->mobile = "09120000000";
            // Provides a second key while the account still goes into this world's store. The
            // start-up therefore finds an account that its own key cannot open.
            test::StoreTestFolder elsewhere;
            InstallKeyFile otherKey(elsewhere.keyFolder());
            SecureValues otherSecrets(otherKey, world.store);
            StoredSession(world.store, std::string(c.storedUnder) == "this"
                                           ? world.app.app.secrets()
                                           : otherSecrets)
                .save(*account);
        }
        world.flows.auth();
        EXPECT_EQ(world.app.auth().touchPanelMode, c.panel);
        EXPECT_EQ(bool(world.app.auth().user), c.signedIn);
        EXPECT_EQ(world.route(), c.route);
        // An account that cannot be opened is removed from the store, and the page differs from
        // the phone page shown when nothing was stored.
        if (std::string(c.route) == "/") {
            EXPECT_FALSE(world.store.containsKey(storeKeys::user));
        }
    }
}

TEST(AuthFlows, SupportAccessThatEndedDropsTheBuilding) {
    FlowsWorld world;
    // Only building 10 is reached as support staff alone, so only it is asked about.
    const Json account = FlowsWorld::supportStaffAccount();
    // Less than a whole minute counts as ended, so 0.7 drops building 10 and one building is left,
    // while 12 keeps both. A refusal or an empty reply says nothing about the time left, so
    // nothing is dropped.
    for (const auto& [reply, left] :
         {std::pair<const char*, std::size_t>{R"({"msg": "ok", "minutes": 0.7})", 1},
          {R"({"msg": "ok", "minutes": 12})", 2},
          {R"({"msg": "no"})", 2},
          {"", 2}}) {
        SCOPED_TRACE(reply);
        // Signing in again for each reply restores both buildings, since an earlier case may have
        // removed one.
        world.app.signIn(account);
        std::optional<bool> removed;
        world.flows.checkEmployeeAccess([&](bool any) { removed = any; });
        ASSERT_EQ(world.app.server.waiting.size(), 1u);
        EXPECT_EQ(world.app.server.waiting.front().query,
                  (ServerGateway::Query{{"building_id", "10"}}));
        world.answer(reply);
        // The callback tells whether a building was removed, not whether the server could be
        // asked: it gets false for a refusal and for an empty reply too.
        EXPECT_EQ(removed, left == 1);
        EXPECT_EQ(world.app.auth().user->buildings.size(), left);
    }
}

// The first two and last two characters before the at sign stay visible around three stars. In a
// two-letter name these overlap, so "ab" becomes "ab***ab"; a single letter is hidden completely.
// Text without an at sign comes back unchanged.
TEST(AuthFlows, MinifiedEmail) {
    const std::pair<const char*, const char*> cases[] = {
        {"abcdefg@mail.example.com", "ab***fg@mail.example.com"},
        {"ab@x.io", "ab***ab@x.io"},
        {"a@x.io", "***@x.io"},
        {"no at sign", "no at sign"},
        {"", ""},
    };
    for (const auto& [email, shown] : cases)
        EXPECT_EQ(AuthFlows::minifiedEmail(email), shown) << email;
}

TEST(AuthFlows, GuestIdsAreDrawnOnceInTheirRangeAndAvoidMembers) {
    FlowsWorld world;
    Json account = FlowsWorld::account({10});
    account["guest"] = true;
    // Links the account to its own entry among the building's users: 55 matches the first entry,
    // and 56 belongs to another guest.
    account["building_user_id"] = 55;
    // Zero means that no id has been drawn yet, so the first call to deviceUserId() has to draw
    // one.
    account["guestDeviceUserId"] = 0;
    account["buildings"][0]["users"] =
        parseJson(R"([{"id": 1, "role": "guest", "building_user_id": 55},
                      {"id": 2, "role": "guest", "building_user_id": 56}])");
    const auto user = world.app.signIn(account);
    const std::int64_t id = world.app.auth().deviceUserId();
    EXPECT_GE(id, Auth::kFirstGuestId);
    // The upper bound is exclusive, so the largest id that can be drawn is one less than the sum.
    EXPECT_LT(id, Auth::kFirstGuestId + Auth::kGuestIdRange);
    EXPECT_EQ(world.app.auth().deviceUserId(), id); // drawn once
    // Copied to the guest's own entry only.
    EXPECT_EQ(user->buildings[0]->users[0]->guestDeviceUserId, id);
    EXPECT_EQ(user->buildings[0]->users[1]->guestDeviceUserId, 0);
    // A kept id wins over a previous one; a previous one over a draw.
    EXPECT_EQ(world.app.auth().ensureGuestDeviceUserId(1600000000), id);
    // Clearing the kept id makes the account look undrawn again, so the id offered by the caller
    // is taken instead of a new draw.
    user->guestDeviceUserId = 0;
    EXPECT_EQ(world.app.auth().ensureGuestDeviceUserId(1600000000), 1600000000);
}

TEST(AuthFlows, AWaitingGuestIsAdmittedByTheServersPushAndKeptUnderItsCode) {
    FlowsWorld world;
    // The guest holds only a code at this point, so the login request goes out without a token.
    // The reply supplies the token and a login code that replaces the first one for later starts.
    world.flows.authGuest("CODE");
    ASSERT_EQ(world.nextRequest(), Urls::loginGuest);
    EXPECT_FALSE(world.app.server.waiting.front().withToken);
    world.answer(R"({"token": "T", "building_id": 10, "login": "LOGIN-000001"})");
    EXPECT_EQ(world.route(), "/guestWaiting");
    ASSERT_TRUE(world.app.auth().user);
    EXPECT_TRUE(world.app.auth().user->waiting);

    // The broker's confirmation: a synchronisation, then the admission under the login id.
    const std::string uuid = world.app.auth().user->uuid;
    world.app.app.serverPushes().handleServerCommand(
        "server/building/10", {{"command", int(ServerCommandTypes::AdminConfirmation)},
                               {"value", Json{{"id", uuid}}.dump()}});
    ASSERT_EQ(world.nextRequest(), Urls::guestSynchronization);
    Json account = FlowsWorld::account({10});
    // This is what admits the guest: the downloaded account no longer says that it is waiting.
    account["waiting"] = false;
    world.answer(Json{{"user", account}}.dump());
    EXPECT_EQ(world.route(), "/building");
    EXPECT_TRUE(world.app.auth().user->guest);
    // The token came with the login reply and has to survive the replacement of the account by the
    // download.
    EXPECT_EQ(world.app.auth().user->token, "T");
    EXPECT_EQ(world.store.readString(storeKeys::uuid), "LOGIN-000001");

    // The next start with that code restores the session without the server.
    FlowsWorld next(&world.folder);
    next.flows.authGuest("LOGIN-000001");
    EXPECT_TRUE(next.app.server.waiting.empty());
    ASSERT_TRUE(next.app.auth().user);
    EXPECT_EQ(next.route(), "/building");
}

TEST(AuthFlows, AGuestsAccountIsValidatedAgainEveryQuarterHourUntilItLeaves) {
    FlowsWorld world;
    Json account = FlowsWorld::account({10});
    account["guest"] = true;
    world.app.signIn(account);
    world.flows.navigateToDashboard();
    world.flows.periodicGuestValidation(); // a second call starts no second round
    // Called only for its clock step: the deferred page opens while the time stays at zero, so the
    // rounds below can be measured exactly.
    world.route();
    for (int round = 0; round < 2; ++round) {
        // Stops one millisecond short of the interval to show that nothing is sent early; the
        // single step that follows makes the request due.
        world.app.clock.advance(AuthFlows::kGuestValidationMs - 1);
        EXPECT_TRUE(world.app.server.waiting.empty());
        world.app.clock.advance(1);
        // Two requests here would mean that the repeated start above had set up a second timer.
        ASSERT_EQ(world.app.server.waiting.size(), 1u) << "round " << round;
        EXPECT_EQ(world.nextRequest(), Urls::guestSynchronization);
        Json again = account;
        // A different name per round proves that the downloaded account was really taken over and
        // not just requested.
        again["name"] = "round " + std::to_string(round);
        world.answer(Json{{"user", again}}.dump());
        ASSERT_TRUE(world.app.auth().user);
        EXPECT_EQ(world.app.auth().user->name, "round " + std::to_string(round));
        EXPECT_TRUE(world.app.auth().user->guest);
    }
    world.flows.signOut();
    world.app.clock.advance(AuthFlows::kGuestValidationMs);
    EXPECT_TRUE(world.app.server.waiting.empty()) << "nobody left to validate";
}

TEST(AuthFlows, AMemberIsNotValidatedAsAGuest) {
    FlowsWorld world;
    world.app.signIn(FlowsWorld::account({10}));
    world.flows.navigateToDashboard();
    world.app.clock.advance(AuthFlows::kGuestValidationMs);
    // Other requests may be waiting for a member, so only the guest download is ruled out instead
    // of asking for an empty queue.
    for (const auto& request : world.app.server.waiting)
        EXPECT_NE(request.endpoint, Urls::guestSynchronization);
}

TEST(AuthFlows, WithoutAnInstallKeyNothingIsStored) {
    test::StoreTestFolder folder;
    // A plain file takes the place where the key folder's parent would be. A folder cannot be
    // created below a file, so the install key cannot be written.
    QFile blocker(folder.dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    FlowsWorld world(nullptr, blocker.fileName() + QStringLiteral("/config"));
    world.app.signIn(FlowsWorld::account({10}));
    world.app.auth().user->mobile = "09120000000";
    // Without a key the account must not reach the store in another form: both saves report
    // failure, and the keys checked below stay absent.
    EXPECT_FALSE(world.flows.save());
    EXPECT_FALSE(world.flows.saveGuest("CODE"));
    EXPECT_FALSE(world.store.containsKey(storeKeys::user));
    EXPECT_FALSE(world.store.containsKey(storeKeys::guest));
    EXPECT_FALSE(world.store.containsKey(storeKeys::uuid));
}

TEST(AuthFlows, AGuestCodeTheServerRefusesOpensTheExpiredPage) {
    FlowsWorld world;
    world.flows.authGuest("OLD");
    // A readable reply that carries no guest session is treated as an expired code, and no account
    // is created.
    world.answer("null");
    EXPECT_EQ(world.route(), "/guestExpired");
    EXPECT_FALSE(world.app.auth().user);
}

TEST(AuthFlows, AnAccountNamingThisComputerAmongItsBoardsMakesItThePanelOfThatBuilding) {
    FlowsWorld world;
    TouchPanelRegistration& registration = world.app.auth().registration;
    // The registration starts without a pk and a device id. Both have to be filled in from the
    // matching board of the account, which the checks below find to be device 101 of building 10.
    registration.uid = "HKY-000000000000000000B2";
    registration.privateKeyPem = "K";
    registration.certificatePem = "C";
    Json account = FlowsWorld::account({10, 20});
    account["buildings"][0]["devices"][1]["pk"] = "fedcba9876543210";

    // Has to be in place before the sign-in, because the message is shown while the answers are
    // being handled.
    CapturedSnackbars shown(world.app.app.snackbar());
    std::optional<bool> signedIn;
    world.flows.login("1234", "", [&](AuthFlows::SignIn outcome) {
        signedIn = outcome == AuthFlows::SignIn::signedIn;
    });
    world.answer(R"({"token": "T"})");
    world.answer(Json{{"user", account}}.dump());
    ASSERT_EQ(signedIn, true);

    EXPECT_TRUE(world.app.auth().touchPanelMode);
    // The same text that the start-up decision looks for, so the computer is still a panel after a
    // restart.
    EXPECT_EQ(world.store.readString(storeKeys::isTP), "true");
    EXPECT_EQ(registration.pk, "fedcba9876543210");
    EXPECT_EQ(registration.deviceId, 101);
    EXPECT_TRUE(world.app.app.secrets().readTouchPanelConfig());
    // Narrowed to the panel's building, with the session's token.
    ASSERT_EQ(world.app.auth().user->buildings.size(), 1u);
    EXPECT_EQ(world.app.auth().user->buildings[0]->id, 10);
    EXPECT_EQ(world.app.auth().user->token, "T");
    // The account arrived with two buildings, which would lead to the dashboard; narrowed to one,
    // it opens the building page.
    EXPECT_EQ(world.route(), "/building");
    EXPECT_NE(
        std::find(shown.shown.begin(), shown.shown.end(),
                  std::pair<std::string, std::string>("", "همگام سازی تاچ پنل با موفقیت انجام شد")),
        shown.shown.end());
    // Once more as the panel.
    const auto& waiting = world.app.server.waiting;
    // Searches the whole queue, because this download need not be the only or the oldest request
    // waiting.
    EXPECT_TRUE(std::any_of(waiting.begin(), waiting.end(), [](const auto& request) {
        return request.endpoint == Urls::synchronization;
    }));
}

TEST(SupportAccessCountdown, EachMinuteCountsDownAndDropsWhatOnlySupportStaffReached) {
    FlowsWorld world;
    // Building 10 is reached as support staff alone; building 20 stays.
    const Json account = FlowsWorld::supportStaffAccount();
    world.app.signIn(account);
    Auth& auth = world.app.auth();
    auth.user->buildings[0]->supportMinutes = 3;
    auth.user->buildings[1]->supportMinutes = 1;
    // Building 10 is both the selected one and the one that will run out, so its removal has to
    // move the user off its page.
    auth.selectedBuildingId = 10;
    world.app.app.routes().replaceAll("/building");
    world.app.app.supportCountdown().start();

    const auto minutes = [&] {
        std::vector<std::int64_t> left;
        for (const auto& building : auth.user->buildings)
            left.push_back(building->supportMinutes);
        return left;
    };
    world.app.clock.advance(60'000);
    // Only building 10 counts down. The account is also a member of building 20, whose single
    // minute stays at 1 throughout instead of running out at the first tick.
    EXPECT_EQ(minutes(), (std::vector<std::int64_t>{2, 1}));
    world.app.clock.advance(60'000);
    EXPECT_EQ(minutes(), (std::vector<std::int64_t>{1, 1}));
    // Plain counting is not written to the store. The account is saved only when a building is
    // dropped, as the check after the third minute shows.
    EXPECT_FALSE(world.store.containsKey(storeKeys::user));
    EXPECT_EQ(world.app.app.routes().current(), "/building");
    world.app.clock.advance(60'000);
    // A building with one minute left is dropped at the next tick rather than kept at zero: 3, 2,
    // 1, gone. The remaining 1 belongs to building 20.
    EXPECT_EQ(minutes(), (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(world.store.containsKey(storeKeys::user));
    EXPECT_EQ(world.app.app.routes().current(), "/dashboard");

    // Without an account a tick does nothing.
    auth.user.reset();
    // The countdown was not stopped, so this step reaches it with no account to read.
    world.app.clock.advance(60'000);
}
