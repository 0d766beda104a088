// A building's users against the local API server over HTTPS: the rights a user can be given,
// the save request's parameters in order, a user saved here signing in to see only its regions,
// refusals that change nothing and the administrator's rights checked by the service itself.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/services/buildingsettings/UserAccessService.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/SourceTree.h"
#include "testkit/StoreTestFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using UsersOutcome = UserAccessService::Outcome;
using UsersPairs = std::vector<std::pair<std::string, std::string>>;
// The id that findBuilding looks for, and the "10" in the expected queries.
constexpr std::int64_t kUsersVilla = 10;
const char* const kUsersAdmin = "09123456789";
// Reza's user id, which the removal request sends; his building_user_id of 150 is a different
// number.
constexpr std::int64_t kUsersMember = 50;
// The demo Villa's items of these types: GSM gateway; RF remote and TV remote.
constexpr std::int64_t kUsersGsmType = 20;
// Both types have to go before the remote right disappears, so the tests drop them together.
const std::vector<std::int64_t> kUsersRemoteTypes{22, 24};

// The demo account, its buildings without the items of `dropTypes`; the Villa has one more
// member, Reza (id 50).
QString usersAccounts(const QTemporaryDir& dir, const std::vector<std::int64_t>& dropTypes) {
    // Edits the demo accounts as JSON before the server reads them, so a building without certain
    // items reaches the application through the normal sign-in.
    return test::demoAccountsWith(dir, [&dropTypes](Json& fixture) {
        for (Json& building : fixture["accounts"][0]["user"]["buildings"]) {
            // Builds a new array instead of erasing while looping. An item without a type counts
            // as type 0, which no test drops, so it stays.
            Json kept = Json::array();
            for (const Json& item : building["items"])
                if (std::find(dropTypes.begin(), dropTypes.end(),
                              item.value("item_type_id", std::int64_t(0))) == dropTypes.end())
                    kept.push_back(item);
            building["items"] = std::move(kept);
            // Only the Villa gets the extra member. He is a member there without an account of his
            // own, which the handover test relies on.
            if (building["id"] == kUsersVilla)
                building["users"].push_back({{"id", kUsersMember},
                                             {"name", "Reza"},
                                             {"mobile", "09125550000"},
                                             {"building_user_id", 150},
                                             {"isAdmin", false}});
        }
    });
}

// A signed-in administrator with a server of its own. Members are built in the order they are
// declared: the dropped types and the folder come first because the accounts file is made from
// them, then the server that reads the file, then the application that talks to the server.
struct UsersSignedIn {
    explicit UsersSignedIn(std::vector<std::int64_t> dropTypes = {})
        : dropped(std::move(dropTypes)) {
        app.app.store().init(folder.storeFolder());
        // A fatal assertion cannot be used in a constructor, so a failed sign-in is reported and
        // the test goes on.
        EXPECT_TRUE(test::signInThroughFakeApi(app, api, kUsersAdmin));
        // Leaves only the test's own requests to be looked up.
        api.clearRequests();
    }
    // Kept as a member because the server's initialiser below reads it after the constructor's
    // argument has been moved from.
    std::vector<std::int64_t> dropped;
    QTemporaryDir dir;
    test::FakeApi api{
        {.accountsFile = usersAccounts(dir, dropped), .brokerHost = {}, .brokerPort = 0}};
    test::StoreTestFolder folder;
    test::TestApp app{test::againstFakeApi(api, folder.keyFolder())};

    UserAccessService& service() { return app.app.userAccess(); }
    User& account() { return *app.app.auth().user; }
    Building& villa() { return *account().findBuilding(kUsersVilla); }
    // Starts a request and waits for its callback. One that does not end within the wait also
    // reads as noAnswer.
    UsersOutcome run(const std::function<void(UserAccessService::Done)>& request) {
        std::optional<UsersOutcome> outcome;
        request([&outcome](UsersOutcome ended) { outcome = ended; });
        test::waitUntil([&] { return outcome.has_value(); });
        return outcome.value_or(UsersOutcome::noAnswer);
    }
    UsersPairs lastQuery(const std::string& path) { return api.lastQuery(path); }
};

// Reads the "allowed" flag the server's reply sets for the signed-in user, not the "checked" tick
// that an administrator's editing uses.
std::vector<std::int64_t> usersAllowedRegions(const Building& building) {
    std::vector<std::int64_t> ids;
    for (const auto& region : building.regions)
        if (region->allowed) ids.push_back(region->id);
    return ids;
}

} // namespace

// The rights offered follow the building's items; a blank user starts with every right it can
// have but the guest right, and every region ticked.
TEST(UserAccessService, TheRightsOfferedFollowTheBuildingsItems) {
    // Dropping types 22 and 24 takes away "remote", and dropping 20 as well takes away "sms";
    // "scene" and "guest" are offered in all three cases. The comparison includes the order, with
    // "guest" last.
    const struct {
        const char* name;
        std::vector<std::int64_t> drop;
        UserAccessService::Rights blank;
    } cases[] = {
        {"GSM and remotes",
         {},
         {{"scene", true}, {"sms", true}, {"remote", true}, {"guest", false}}},
        {"GSM, no remote", kUsersRemoteTypes, {{"scene", true}, {"sms", true}, {"guest", false}}},
        {"neither",
         {kUsersGsmType, kUsersRemoteTypes[0], kUsersRemoteTypes[1]},
         {{"scene", true}, {"guest", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sign-in for each case, because the items come from the accounts file the server
        // starts with.
        UsersSignedIn s(c.drop);
        const User blank;
        EXPECT_EQ(UserAccessService::initialRights(s.villa(), blank, s.account()), c.blank);
        // The ticks are kept on the building's own regions: markRegions sets them from the user
        // and tickedRegions reads them back.
        UserAccessService::markRegions(s.villa(), blank);
        EXPECT_EQ(UserAccessService::tickedRegions(s.villa()),
                  (std::vector<std::int64_t>{11, 12, 13, 14}));
    }
}

// Covers a user the building already has, whose earlier choice decides the starting point. Nothing
// here is sent to the server.
TEST(UserAccessService, RegionsAndGuestRightStartFromTheUser) {
    UsersSignedIn s;
    User user;
    user.buildingUserId = 105;
    // An empty list ticks all four regions, just like no list at all; only a list with entries
    // narrows the choice.
    const struct {
        const char* name;
        std::optional<std::vector<std::int64_t>> regions;
        std::vector<std::int64_t> ticked;
    } cases[] = {
        {"no list", std::nullopt, {11, 12, 13, 14}},
        {"empty list", std::vector<std::int64_t>{}, {11, 12, 13, 14}},
        {"region 13", std::vector<std::int64_t>{13}, {13}},
    };
    // The cases share one building, so markRegions must also clear old ticks: all four are set
    // after the empty list, and region 13 alone may be left after the last case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.regions = c.regions;
        UserAccessService::markRegions(s.villa(), user);
        EXPECT_EQ(UserAccessService::tickedRegions(s.villa()), c.ticked);
    }
    // The right comes from the account's list of building user ids: 105 is this user's
    // buildingUserId, so "guest" starts granted. It is read with back() because it is the last
    // right offered.
    s.account().buildingUserGuestAccess = std::vector<std::int64_t>{104, 105};
    EXPECT_EQ(UserAccessService::initialRights(s.villa(), user, s.account()).back(),
              (std::pair<std::string, bool>{"guest", true}));
}

TEST(UserAccessService, TheSaveRequestListsItsParametersInOrder) {
    UsersSignedIn s;
    // Rights go out in this order as the words "true" and "false", unlike a guest's save request,
    // which sends 1 and 0.
    const UserAccessService::Rights rights{{"scene", true}, {"sms", false}, {"guest", false}};
    // A user id of 0 means a new user and leaves user_id out; 7 puts it right after the building's
    // id. A guest access level starts with the role and its own settings, replaces the empty
    // mobile with a fixed number and sends no code.
    const struct {
        const char* name;
        UserAccessService::Draft draft;
        UsersPairs query;
    } cases[] = {
        {"new user",
         {.userId = 0, .mobile = "09121112233", .name = "Sara", .code = "12345"},
         {{"mobile", "09121112233"},
          {"id", "10"},
          {"name", "Sara"},
          {"code", "12345"},
          {"regions", "[12,14]"},
          {"scene", "true"},
          {"sms", "false"},
          {"guest", "false"}}},
        {"existing user",
         {.userId = 7, .mobile = "09121112233", .name = "Sara", .code = "12345"},
         {{"mobile", "09121112233"},
          {"id", "10"},
          {"user_id", "7"},
          {"name", "Sara"},
          {"code", "12345"},
          {"regions", "[12,14]"},
          {"scene", "true"},
          {"sms", "false"},
          {"guest", "false"}}},
        {"guest access level",
         {.userId = 0, .mobile = "", .name = "", .code = "", .guest = true, .guestName = "Nanny"},
         {{"role", "guest"},
          {"guest_name", "Nanny"},
          {"dynamic_qr", "1"},
          {"active_mode", "active"},
          {"token_timeout", "15"},
          {"mobile", "09000000000"},
          {"id", "10"},
          {"name", ""},
          {"regions", "[12,14]"},
          {"scene", "true"},
          {"sms", "false"},
          {"guest", "false"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The regions are passed in directly here, and {12, 14} becomes the single text "[12,14]".
        EXPECT_EQ(UserAccessService::saveQuery(s.villa(), c.draft, {12, 14}, rights), c.query);
    }
}

// A user saved with two regions and only the scene right signs in on the server as a member of
// the Villa who sees those two regions and nothing else.
TEST(UserAccessService, AUserSavedHereSignsInToSeeOnlyItsRegions) {
    // Follows a new user from the administrator's choice through the save request to a second
    // application signing in against the same server.
    UsersSignedIn s;
    Building& villa = s.villa();
    ASSERT_TRUE(UserAccessService::mayAddUsers(villa, s.account()));
    const User blank;
    // Ticks regions 11 to 14 first; clearing 11 and 13 then leaves the 12 and 14 that the request
    // has to name. saveUser takes no regions as an argument and reads these ticks from the
    // building.
    UserAccessService::markRegions(villa, blank);
    villa.findRegion(11)->checked = false;
    villa.findRegion(13)->checked = false;
    // Starts from the rights the building offers and switches off all but "scene". The others stay
    // in the list, so the request says "false" for them instead of leaving them out.
    UserAccessService::Rights rights = UserAccessService::initialRights(villa, blank, s.account());
    for (auto& [key, granted] : rights)
        granted = key == "scene";
    const UserAccessService::Draft sara{
        .userId = 0, .mobile = "09121112233", .name = "Sara", .code = "12345"};
    // Counted before saving, to show below that an accepted save does not add the user to the
    // local list by itself.
    const std::size_t usersBefore = villa.users.size();

    EXPECT_EQ(s.run([&](auto done) { s.service().saveUser(villa, sara, rights, done); }),
              UsersOutcome::accepted);
    // "remote" is among the parameters because this Villa still has its remotes, and no user_id is
    // sent for a new user.
    EXPECT_EQ(s.lastQuery("/api/building/addUser"), (UsersPairs{{"mobile", "09121112233"},
                                                                {"id", "10"},
                                                                {"name", "Sara"},
                                                                {"code", "12345"},
                                                                {"regions", "[12,14]"},
                                                                {"scene", "true"},
                                                                {"sms", "false"},
                                                                {"remote", "false"},
                                                                {"guest", "false"}}));
    EXPECT_EQ(villa.users.size(), usersBefore) << "the list changes only when reloaded";
    // The same number once more is a user the building has.
    EXPECT_EQ(s.run([&](auto done) { s.service().saveUser(villa, sara, rights, done); }),
              UsersOutcome::existing);

    // The second application gets its own folders for store and keys, so it shares nothing with
    // the administrator's session but the server.
    test::StoreTestFolder saraFolder;
    test::TestApp saraApp{test::againstFakeApi(s.api, saraFolder.keyFolder())};
    saraApp.app.store().init(saraFolder.storeFolder());
    ASSERT_TRUE(test::signInThroughFakeApi(saraApp, s.api, "09121112233"));
    const auto saraVilla = saraApp.app.auth().user->findBuilding(kUsersVilla);
    // Without the building the checks below would dereference null, so the test stops here.
    ASSERT_TRUE(saraVilla);
    EXPECT_FALSE(saraVilla->isAdmin);
    // These flags come from the server's reply to the new user's own sign-in, which shows that the
    // regions were really saved there.
    EXPECT_EQ(usersAllowedRegions(*saraVilla), (std::vector<std::int64_t>{12, 14}));
}

// Removing: a refusal leaves the list as it was; "ok" reloads it without the user.
TEST(UserAccessService, ARemovalLandsOnlyOnOk) {
    // The same removal is tried twice, first against a server made to refuse and then for real, so
    // the difference lies only in the reply.
    UsersSignedIn s;
    Building& villa = s.villa();
    // Reads the building's list afresh on every call, so it also sees a list that was reloaded in
    // between.
    const auto listed = [&villa](std::int64_t id) {
        return std::any_of(villa.users.begin(), villa.users.end(),
                           [id](const auto& user) { return user->id == id; });
    };
    // Without the member there from the start, his absence at the end would prove nothing.
    ASSERT_TRUE(listed(kUsersMember));
    s.api.setFault({{"path", "/api/building/removeUser"},
                    {"status", 200},
                    {"body", R"({"msg":"error"})"},
                    {"times", -1}});
    EXPECT_EQ(s.run([&](auto done) { s.service().removeUser(villa, kUsersMember, done); }),
              UsersOutcome::refused);
    EXPECT_TRUE(listed(kUsersMember));
    // The fault would otherwise answer the second removal as well.
    s.api.clearFaults();
    EXPECT_EQ(s.run([&](auto done) { s.service().removeUser(villa, kUsersMember, done); }),
              UsersOutcome::accepted);
    // The member goes by his user id 50, not by his building_user_id 150.
    EXPECT_EQ(s.lastQuery("/api/building/removeUser"),
              (UsersPairs{{"building_id", "10"}, {"user_id", "50"}}));
    EXPECT_FALSE(listed(kUsersMember));
}

// The service refuses a member who is not the administrator, whatever screen calls it.
TEST(UserAccessService, OnlyTheAdministratorChangesUsers) {
    // Both calls would be valid for an administrator, and the member to remove exists, so the
    // refusal can only come from the missing right.
    UsersSignedIn s;
    Building& villa = s.villa();
    villa.isAdmin = false;
    const UserAccessService::Rights rights{{"scene", true}};
    const UserAccessService::Draft user{.userId = 0, .mobile = "09121112233", .name = "Sara"};
    const std::function<void(UserAccessService::Done)> calls[] = {
        [&](auto done) { s.service().saveUser(villa, user, rights, done); },
        [&](auto done) { s.service().removeUser(villa, kUsersMember, done); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(s.run(call), UsersOutcome::notAllowed);
    // The check that can be asked beforehand has to agree with what the service does when called.
    EXPECT_FALSE(UserAccessService::mayAddUsers(villa, s.account()));
    // Gives queued work its turn, so that a request sent after the refusal would still be found.
    test::runPending();
    EXPECT_TRUE(s.api.requestsUnder("/api/building").empty())
        << s.api.requestsUnder("/api/building").dump();
}

} // namespace halvoro

namespace halvoro {
namespace {

// The number of Reza, the member added to the Villa's fixture.
constexpr const char* kUsersNextAdmin = "09125550000";

// Looks up the next administrator's number and waits for its "content".
std::optional<Json> usersLookUp(UsersSignedIn& s, const std::string& mobile) {
    // The outer optional says whether the callback ran, the inner one whether it brought any
    // content; without the outer one an empty answer would look like no answer yet.
    std::optional<std::optional<Json>> content;
    // The closing false marks the number as not belonging to a user being added and goes out as
    // addNewUser "false".
    s.service().lookUpNumber(
        mobile, [&content](std::optional<Json> found) { content = std::move(found); }, false);
    test::waitUntil([&] { return content.has_value(); });
    // A wait that ran out and an answer without content both come back as an empty result.
    return content.value_or(std::nullopt);
}

} // namespace

// Handing the building on: the number looked up as not a new user, the code sent there
// confirmed at the building's own path, then the present administrator's code; the parameters
// go in the server's order, and once the server took it the account is read again (the building
// is no longer this user's to administer) and the application goes to the dashboard.
TEST(UserAccessService, TheAdministratorHandsTheBuildingOn) {
    // The steps depend on each other: the look-up sends the first code, confirming that code sends
    // the second one to the present administrator, and the change itself needs both.
    UsersSignedIn s;
    const auto content = usersLookUp(s, kUsersNextAdmin);
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(s.lastQuery("/api/newCheckPhone"),
              (UsersPairs{{"mobile", kUsersNextAdmin}, {"addNewUser", "false"}}));
    // Without a user_id in the reply the id becomes -1, and without a name the name is empty; the
    // first is what happens for this number.
    UserAccessService::AdminChange change{.mobile = kUsersNextAdmin,
                                          .code = s.api.lastCode(kUsersNextAdmin).toStdString(),
                                          .adminCode = {},
                                          .userId = content->value("user_id", std::int64_t(-1)),
                                          .name = content->value("name", std::string())};
    EXPECT_EQ(s.run([&](auto done) { s.service().confirmNewAdmin(s.villa(), change, done); }),
              UsersOutcome::accepted);
    // The building is named in the path, so only the code and the number travel as parameters.
    EXPECT_EQ(s.lastQuery("/api/building/changeBuildingAdminConfirmation/10"),
              (UsersPairs{{"code", change.code}, {"newAdminNumber", kUsersNextAdmin}}));
    // Can only be read now, because it is the confirmation above that sends a code to the present
    // administrator.
    change.adminCode = s.api.lastCode(kUsersAdmin).toStdString();
    ASSERT_FALSE(change.adminCode.empty()) << "the present administrator gets a code";
    // The name is filled in by hand, as a screen would ask for it when the number has no account.
    change.name = "Reza";
    EXPECT_EQ(s.run([&](auto done) { s.service().changeAdmin(s.villa(), change, done); }),
              UsersOutcome::accepted);
    // The id of -1 is left out of the request altogether, so the server goes by the mobile number
    // and the name.
    const UsersPairs sent{{"building_id", "10"},
                          {"code", change.code},
                          {"adminCode", change.adminCode},
                          {"mobile", kUsersNextAdmin},
                          {"name", "Reza"}};
    EXPECT_EQ(s.lastQuery("/api/building/changeBuildingAdmin"), sent)
        << "no user id for a number without an account";
    // The callback does not wait for the move to the dashboard, so the test does, before it looks
    // at the account that was read again.
    EXPECT_TRUE(test::waitUntil([&] { return s.app.app.routes().current() == "/dashboard"; }));
    // Looked up anew, since reading the account again may have replaced the building objects held
    // before.
    const std::shared_ptr<Building> villa = s.account().findBuilding(kUsersVilla);
    ASSERT_NE(villa, nullptr) << "the old administrator stays a member";
    EXPECT_FALSE(villa->isAdmin);
}

// A wrong code is refused and changes nothing; a member who is not the administrator is refused
// by the service itself, nothing sent.
TEST(UserAccessService, OnlyTheAdministratorWithTheRightCodesHandsTheBuildingOn) {
    // First wrong codes from the real administrator, then the same calls from someone who is not:
    // the first kind reaches the server, the second must not.
    UsersSignedIn s;
    ASSERT_TRUE(usersLookUp(s, kUsersNextAdmin).has_value());
    UserAccessService::AdminChange change{
        .mobile = kUsersNextAdmin, .code = "00000", .adminCode = {}, .userId = -1, .name = "Reza"};
    // Should the code sent happen to be 00000, another one is used, so the code tried is wrong on
    // every run.
    if (s.api.lastCode(kUsersNextAdmin) == "00000") change.code = "11111";
    // A wrong code ends as noAnswer here, not as refused.
    EXPECT_EQ(s.run([&](auto done) { s.service().confirmNewAdmin(s.villa(), change, done); }),
              UsersOutcome::noAnswer);
    // The change is tried although the confirmation failed, to show that skipping that step does
    // not hand the building on either.
    change.adminCode = "12345";
    EXPECT_EQ(s.run([&](auto done) { s.service().changeAdmin(s.villa(), change, done); }),
              UsersOutcome::noAnswer);
    EXPECT_TRUE(s.villa().isAdmin) << "the building stays with its administrator";

    // The two tries above went to the same paths, so their requests must be forgotten before the
    // test can show that none are sent.
    s.api.clearRequests();
    s.villa().isAdmin = false;
    EXPECT_EQ(s.run([&](auto done) { s.service().confirmNewAdmin(s.villa(), change, done); }),
              UsersOutcome::notAllowed);
    EXPECT_EQ(s.run([&](auto done) { s.service().changeAdmin(s.villa(), change, done); }),
              UsersOutcome::notAllowed);
    // Both requests always carry parameters, so an empty query means that nothing was sent to that
    // path.
    EXPECT_TRUE(s.lastQuery("/api/building/changeBuildingAdminConfirmation/10").empty());
    EXPECT_TRUE(s.lastQuery("/api/building/changeBuildingAdmin").empty());
}

} // namespace halvoro
