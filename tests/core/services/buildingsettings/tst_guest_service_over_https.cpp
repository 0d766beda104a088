// A building's guests against the local API server over HTTPS: the save request's parameters in
// the server's order, the entry link built from the web application's address, and the guest
// right checked by the service itself.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/services/buildingsettings/GuestService.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The Villa's id in the demo data; the save request sends it as "id".
constexpr std::int64_t kGuestVilla = 10;

// A signed-in application with a server of its own. The order of the members matters: the
// application's options are built from the server and the key folder, so both have to exist before
// it and outlive it.
struct GuestsSignedIn {
    test::FakeApi api{{}};
    test::StoreTestFolder folder;
    // The lambda runs at once, so the web application's address is in the options before the
    // application is built from them. The link test depends on that address.
    test::TestApp app{[this] {
        auto options = test::againstFakeApi(api, folder.keyFolder());
        options.settings.webApplication = QStringLiteral("https://web.example");
        return options;
    }()};

    GuestsSignedIn() {
        // The store is opened before signing in.
        app.app.store().init(folder.storeFolder());
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(test::signInThroughFakeApi(app, api, "09120000001"));
        // Forgets the sign-in's own requests, so that a test finding none under a path speaks only
        // of what it did itself.
        api.clearRequests();
    }
    GuestService& service() { return app.app.guests(); }
    // Needs the sign-in to have worked: both the user and the building found are dereferenced
    // unchecked.
    Building& villa() { return *app.app.auth().user->findBuilding(kGuestVilla); }
    // Turns the asynchronous request into a plain call. The flag marks the end separately from the
    // list, because a reply may also end without one; an empty result means refused, failed or not
    // answered in time.
    std::optional<Json> guests() {
        std::optional<Json> list;
        bool ended = false;
        service().guests(villa(), [&](std::optional<Json> reply) {
            list = std::move(reply);
            ended = true;
        });
        test::waitUntil([&] { return ended; });
        return list;
    }
    std::vector<std::pair<std::string, std::string>> lastQuery(const std::string& path) {
        return api.lastQuery(path);
    }
};

} // namespace

TEST(GuestService, ASavedGuestSendsItsSeventeenParametersInOrderAndTheListKeepsThem) {
    GuestsSignedIn s;
    const auto listed = s.guests();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    // A copy of the first guest, changed below the way an editing screen would do it, while the
    // list read stays as it was.
    Json guest = listed->at(0);
    EXPECT_EQ(guest["name"], "Guests");
    guest["dynamic_qr"] = 1;
    guest["active_mode"] = "with_confirm";
    guest["token_timeout"] = 1590;
    guest["remote"] = 1;
    guest["music"] = 0;
    guest["security"] = 0;
    guest["internet"] = 1;
    guest["log"] = 0;
    // An array here, sent as the JSON text "[101]" in a single parameter.
    guest["regions"] = Json::array({101});

    std::optional<GuestService::Outcome> outcome;
    s.service().save(s.villa(), guest, [&](GuestService::Outcome ended) { outcome = ended; });
    ASSERT_TRUE(test::waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, GuestService::Outcome::accepted);
    // Several names change on the way: the guest's name goes as guest_name, "id" is the building's
    // 10, and 190 goes both as user_id and as building_user_id. The scene and sms rights are not
    // set above and go as "0".
    const std::vector<std::pair<std::string, std::string>> expected{{"role", "guest"},
                                                                    {"guest_name", "Guests"},
                                                                    {"dynamic_qr", "1"},
                                                                    {"active_mode", "with_confirm"},
                                                                    {"token_timeout", "1590"},
                                                                    {"mobile", "09000000000"},
                                                                    {"id", "10"},
                                                                    {"user_id", "190"},
                                                                    {"remote", "1"},
                                                                    {"music", "0"},
                                                                    {"security", "0"},
                                                                    {"internet", "1"},
                                                                    {"scene", "0"},
                                                                    {"log", "0"},
                                                                    {"sms", "0"},
                                                                    {"regions", "[101]"},
                                                                    {"building_user_id", "190"}};
    // Saving a guest uses the same path as adding a user; the leading role parameter tells the two
    // apart.
    EXPECT_EQ(s.lastQuery("/api/building/addUser"), expected);
    // Read from the server again, so the values checked are those it kept and not the copy edited
    // above.
    const auto reloaded = s.guests();
    ASSERT_TRUE(reloaded);
    // A key missing from the reply gives null, which fails the comparison instead of throwing.
    EXPECT_EQ(reloaded->at(0).value("active_mode", Json()), "with_confirm");
    EXPECT_EQ(reloaded->at(0).value("token_timeout", Json()), 1590);
}

TEST(GuestService, TheLinkIsTheWebApplicationWithTheCodesUuid) {
    GuestsSignedIn s;
    // The building_user_id is all the link needs from the guest.
    const Json guest{{"building_user_id", 190}};
    std::optional<QString> link;
    // The false goes out as newQrCode "0". A callback without a link would leave the variable
    // empty, so the wait below fails in that case too.
    s.service().link(s.villa(), guest, false, [&](std::optional<QString> made) { link = made; });
    ASSERT_TRUE(test::waitUntil([&] { return link.has_value(); }));
    EXPECT_EQ(*link, QStringLiteral("https://web.example?guest=GUEST-VILLA"));
    EXPECT_EQ(s.lastQuery("/api/building/guest/getQrCode"),
              (std::vector<std::pair<std::string, std::string>>{{"newQrCode", "0"},
                                                                {"building_user_id", "190"}}));
    // A pushed code's link has a slash before its query.
    EXPECT_EQ(s.service().linkOf("u-1", true), QStringLiteral("https://web.example/?guest=u-1"));
}

// Without the guest right nothing is sent, whichever request a screen makes.
TEST(GuestService, AUserWithoutTheGuestRightIsRefusedWithoutARequest) {
    GuestsSignedIn s;
    s.villa().isAdmin = false;
    // Makes sure the right is really gone, since otherwise the refusals below would prove nothing.
    ASSERT_FALSE(s.villa().checkAccess(AccessTypes::Guest));
    const Json guest{{"building_user_id", 190}, {"id", 190}};
    // Collects one word per callback in the order they arrive. The list is compared without
    // waiting, so each refusal has to call back before its method returns.
    std::vector<std::string> answers;
    s.service().guests(
        s.villa(), [&](std::optional<Json> list) { answers.push_back(list ? "list" : "none"); });
    // Saving is the one request here that names the reason; the others refuse with an empty result
    // or false.
    s.service().save(s.villa(), guest, [&](GuestService::Outcome outcome) {
        answers.push_back(outcome == GuestService::Outcome::notAllowed ? "notAllowed" : "other");
    });
    s.service().link(s.villa(), guest, true, [&](std::optional<QString> link) {
        answers.push_back(link ? "link" : "none");
    });
    s.service().sessions(s.villa(), guest, [&](std::optional<Json> list) {
        answers.push_back(list ? "list" : "none");
    });
    s.service().removeSession(s.villa(), "1",
                              [&](bool ended) { answers.push_back(ended ? "ended" : "none"); });
    s.service().clearSessions(s.villa(), guest,
                              [&](bool ended) { answers.push_back(ended ? "ended" : "none"); });
    EXPECT_EQ(answers,
              (std::vector<std::string>{"none", "notAllowed", "none", "none", "none", "none"}));
    // Runs what is still queued, so a request sent after the refusal would be counted as well.
    test::runPending();
    EXPECT_TRUE(s.api.requestsUnder("/api/building").empty())
        << s.api.requestsUnder("/api/building").dump();
}

} // namespace halvoro
