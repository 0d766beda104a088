/*
 * Runs the alarm panel's change requests against a local API server and checks what the signed-in
 * account holds afterwards. Each test builds its own DemoSignedIn, sends requests through run,
 * which returns once the answer and any synchronisation are over, and then reads the panel again.
 * Refused requests are mixed with accepted ones, so the final lists also show that a refusal left
 * nothing behind.
 */
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/services/building/AlarmPanelRequests.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/SourceTree.h"
#include "testkit/StoreTestFolder.h"
#include "ui/items/security/LoginDialog.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

constexpr std::int64_t kPanelId = 1019;
// Used both to sign in and to look up the last code the server sent, so the two must stay the same
// number.
const char* const kMobile = "09123456789";

// The demo account signed in over HTTPS against the local API server, with its alarm panel.
struct DemoSignedIn {
    // Member order matters: app is built from api and folder, and requests from app. Members are
    // destroyed in reverse, so each outlives what was built on it.
    test::FakeApi api{{.accountsFile = test::sourceRoot() +
                                       QStringLiteral("/tools/demo/fixtures/demo-account.json"),
                       .brokerHost = {},
                       .brokerPort = 0}};
    test::StoreTestFolder folder;
    test::TestApp app{test::againstFakeApi(api, folder.keyFolder())};
    AlarmPanelRequests requests{{app.app.server(), app.app.authFlows()}};

    // The store is initialised before signing in. Requests recorded during the sign-in are dropped
    // last, so lastRequest sees only what a test sent itself.
    DemoSignedIn() {
        app.app.store().init(folder.storeFolder());
        EXPECT_TRUE(test::signInThroughFakeApi(app, api, kMobile));
        api.clearRequests();
    }
    Building& building() { return *app.app.auth().user->findBuilding(10); }
    // Looks the panel up anew on each call, so a test reads the account as it stands after a
    // synchronisation and not through an older reference. An item of another type makes the
    // reference cast throw.
    Security& panel() {
        return dynamic_cast<Security&>(*building().findItem(kPanelId)).fillOptions();
    }
    // Runs one request and waits for its answer and, when accepted, the synchronisation.
    bool run(const std::function<void(AlarmPanelRequests::Done)>& request) {
        // Empty means no answer yet, which a plain bool could not tell from a refusal.
        std::optional<bool> accepted;
        request([&accepted](bool ok) { accepted = ok; });
        test::waitUntil([&] { return accepted.has_value(); });
        // An empty optional does not equal true, so only an accepted change waits for the
        // synchronisation.
        if (accepted == true) test::waitUntil([&] { return !app.app.auth().isSyncing; });
        test::runPending();
        return accepted.value_or(false);
    }
    // The loop runs to the end without a break, so the latest request to the path wins. With no
    // match a default Json comes back.
    Json lastRequest(const std::string& path) {
        Json found;
        for (const Json& request : api.requests())
            if (request.value("path", "") == path) found = request;
        return found;
    }
};

// Flattens each entry to one string, such as "Guard 09350000000 1", so a whole list is compared in
// order at once. Ids are left out.
std::vector<std::string> numbersOf(Security& panel) {
    std::vector<std::string> out;
    for (const SecurityNumber& number : panel.phoneNumbers)
        out.push_back(number.name + " " + number.mobile + " " + std::to_string(number.call));
    return out;
}

} // namespace

// A change lands only when the server says "ok"; the account is then fetched again and the
// panel's options carry it.
TEST(SecurityServerChanges, PhoneNumbersLandOnlyOnOk) {
    DemoSignedIn s;
    ASSERT_EQ(numbersOf(s.panel()), std::vector<std::string>{"Guard 09350000000 1"});
    EXPECT_FALSE(s.run([&s](auto done) {
        s.requests.saveNumber(kPanelId, "Short", "0935000000", true, std::nullopt, done);
    })) << "ten digits";
    EXPECT_TRUE(s.run([&s](auto done) {
        // Passing id 5 edits the existing entry, whose call flag goes from 1 to 0; without an id,
        // as for Gate below, a new entry is added.
        s.requests.saveNumber(kPanelId, "Guard", "09350000000", false, 5, done);
    }));
    EXPECT_TRUE(s.run([&s](auto done) {
        s.requests.saveNumber(kPanelId, "Gate", "09350000001", true, std::nullopt, done);
    }));
    EXPECT_EQ(numbersOf(s.panel()),
              (std::vector<std::string>{"Guard 09350000000 0", "Gate 09350000001 1"}));
    // An id that is not in the list is refused, while deleting 5 removes Guard and leaves Gate
    // alone.
    EXPECT_FALSE(s.run([&s](auto done) { s.requests.deleteNumber(kPanelId, 99, done); }));
    EXPECT_TRUE(s.run([&s](auto done) { s.requests.deleteNumber(kPanelId, 5, done); }));
    EXPECT_EQ(numbersOf(s.panel()), std::vector<std::string>{"Gate 09350000001 1"});
}

// The code sent by the server opens the change; the new code travels in the body and, after
// the synchronisation, is the code the panel's entry accepts.
TEST(SecurityServerChanges, TheUsersNewCodeIsTheOneThePanelThenAccepts) {
    DemoSignedIn s;
    EXPECT_TRUE(s.run([&s](auto done) { s.requests.askCodeChange(10, kPanelId, done); }));
    const std::string sent = s.api.lastCode(QString::fromLatin1(kMobile)).toStdString();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_FALSE(s.run([&s](auto done) {
        s.requests.changeCode(10, kPanelId, "00000", "4321", done);
    })) << "a wrong verification";
    // A new code is requested after the failed attempt, and that one, not the first, is used for
    // the change.
    EXPECT_TRUE(s.run([&s](auto done) { s.requests.askCodeChange(10, kPanelId, done); }));
    const std::string again = s.api.lastCode(QString::fromLatin1(kMobile)).toStdString();
    EXPECT_TRUE(s.run(
        [&s, again](auto done) { s.requests.changeCode(10, kPanelId, again, "4321", done); }));
    const Json request = s.lastRequest("/api/building/security/changePassword");
    EXPECT_TRUE(request["query"].empty());
    // Searches the whole body as text, so the check holds whatever key carries the code.
    EXPECT_NE(request["body"].dump().find("4321"), std::string::npos);
    EXPECT_EQ(LoginDialog::check(s.panel(), s.building(), QStringLiteral("4321")),
              LoginDialog::Check::Right);
    // A second, different code must fail, otherwise a check that accepted anything would pass.
    EXPECT_EQ(LoginDialog::check(s.panel(), s.building(), QStringLiteral("1234")),
              LoginDialog::Check::Wrong);
}

} // namespace halvoro
