// A building's settings against the local API server over HTTPS: each request's parameters in
// order, the record changed only on "ok", a refusal that says why and changes nothing, and the
// administrator's rights checked by the service itself.
#include "core/services/buildingsettings/SettingsOverHttps.h"

namespace halvoro {
namespace {

using Outcome = BuildingSettingsService::Outcome;
using Pairs = test::SettingsOverHttps::Pairs;
const char* const kSettingsMobile = test::SettingsOverHttps::kMobile;

// The demo account with a support-staff assignment to the Villa (of another person).
struct SettingsSignedIn : test::SettingsOverHttps {
    SettingsSignedIn()
        : SettingsOverHttps([](Json& fixture) {
              fixture["accounts"][0]["user"]["employees"] =
                  Json::array({{{"building_id", kVilla}, {"employee_id", 77}, {"active", 1}}});
              fixture["accounts"][0]["employeeMinutes"] = {{"10", 42}};
          }) {}
};

} // namespace

TEST(BuildingSettingsService, EachRequestSendsItsParametersInOrderAndLandsOnOk) {
    SettingsSignedIn s;
    Building& villa = s.villa();
    ASSERT_TRUE(villa.isAdmin);

    EXPECT_EQ(s.run([&](auto done) { s.service().rename(villa, "Sea House", done); }),
              Outcome::accepted);
    EXPECT_EQ(s.lastQuery("/api/building/editBuilding"),
              (Pairs{{"name", "Sea House"}, {"building_id", "10"}}));
    EXPECT_EQ(villa.name, "Sea House");

    EXPECT_EQ(s.run([&](auto done) { s.service().readSupportTime(villa, done); }),
              Outcome::accepted);
    EXPECT_EQ(s.lastQuery("/api/building/users/employeeAccessTime"),
              (Pairs{{"building_id", "10"}}));
    EXPECT_EQ(villa.supportMinutes, 42);

    // A picked 1 hour 30 minutes: the first call asks for a code, the second grants with it.
    EXPECT_EQ(s.run([&](auto done) { s.service().enableSupport(villa, 90, std::nullopt, done); }),
              Outcome::accepted);
    EXPECT_EQ(s.lastQuery("/api/building/users/activeEmployeeAccess"),
              (Pairs{{"min", "90"}, {"building_id", "10"}}));
    EXPECT_EQ(villa.supportMinutes, 42) << "the first step grants nothing";
    const std::string code = s.api.lastCode(QString::fromLatin1(kSettingsMobile)).toStdString();
    EXPECT_EQ(s.run([&](auto done) { s.service().enableSupport(villa, 90, code, done); }),
              Outcome::accepted);
    EXPECT_EQ(s.lastQuery("/api/building/users/activeEmployeeAccess"),
              (Pairs{{"min", "90"}, {"building_id", "10"}, {"code", code}}));
    EXPECT_EQ(villa.supportMinutes, 90);
}

TEST(BuildingSettingsService, ARefusalSaysWhyAndChangesNothing) {
    SettingsSignedIn s;
    Building& villa = s.villa();
    const std::string name = villa.name;
    villa.supportMinutes = 30;

    // A wrong code is refused by the server: the minutes stay.
    EXPECT_EQ(s.run([&](auto done) { s.service().enableSupport(villa, 90, "00000", done); }),
              Outcome::refused);
    EXPECT_EQ(villa.supportMinutes, 30);

    const struct {
        const char* name;
        Json fault;
        Outcome outcome;
    } cases[] = {
        {"server says no", {{"status", 200}, {"body", R"({"msg":"error"})"}}, Outcome::refused},
        {"not JSON", {{"malformed", true}}, Outcome::noAnswer},
        {"no answer", {{"drop", true}}, Outcome::noAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json fault = c.fault;
        fault["path"] = "/api/building/editBuilding";
        // The client tries a dropped connection again.
        fault["times"] = -1;
        s.api.setFault(fault);
        EXPECT_EQ(s.run([&](auto done) { s.service().rename(villa, "Other", done); }), c.outcome);
        EXPECT_EQ(villa.name, name);
        s.api.clearFaults();
    }
}

// The service refuses a member who is not the administrator, whatever screen calls it: nothing
// reaches the server and the building keeps its name and minutes.
TEST(BuildingSettingsService, OnlyTheAdministratorChangesTheBuilding) {
    SettingsSignedIn s;
    Building& villa = s.villa();
    villa.isAdmin = false;
    villa.supportMinutes = 30;
    const std::string name = villa.name;
    const std::function<void(BuildingSettingsService::Done)> calls[] = {
        [&](auto done) { s.service().rename(villa, "Mine", done); },
        [&](auto done) { s.service().enableSupport(villa, 90, std::nullopt, done); },
        [&](auto done) { s.service().enableSupport(villa, 90, "12345", done); },
        [&](auto done) { s.service().cancelSupport(villa, done); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(s.run(call), Outcome::notAllowed);
    EXPECT_EQ(s.service().setBoardTime(villa, QDateTime::currentDateTime()), Outcome::notAllowed);
    test::runPending();
    EXPECT_TRUE(s.api.requestsUnder("/api/building").empty())
        << s.api.requestsUnder("/api/building").dump();
    EXPECT_EQ(villa.name, name);
    EXPECT_EQ(villa.supportMinutes, 30);
}

// The server's information reply carries a four-digit year; a board counts years after 2000.
TEST(BuildingSettingsService, ClockRepliesReadAsLocalTimes) {
    const QDateTime march14(QDate(2026, 3, 14), QTime(9, 5, 7));
    const struct {
        const char* name;
        Json reply;
        std::optional<QDateTime> board;
        std::optional<QDateTime> server;
    } cases[] = {
        {"board",
         {{"time",
           {{"year", 26},
            {"month", 3},
            {"date", 14},
            {"hour", 9},
            {"minutes", 5},
            {"seconds", 7}}}},
         march14,
         std::nullopt},
        {"server",
         {{"time",
           {{"year", 2026}, {"month", 3}, {"day", 14}, {"hour", 9}, {"minute", 5}, {"second", 7}}}},
         std::nullopt,
         march14},
        {"incomplete", {{"time", {{"year", 26}, {"month", 3}}}}, std::nullopt, std::nullopt},
        {"no time", {{"r", 0}}, std::nullopt, std::nullopt},
        {"month 13",
         {{"time",
           {{"year", 26},
            {"month", 13},
            {"date", 1},
            {"hour", 0},
            {"minutes", 0},
            {"seconds", 0}}}},
         std::nullopt,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildingSettingsService::boardTimeOf(c.reply), c.board);
        EXPECT_EQ(BuildingSettingsService::serverTimeOf(c.reply), c.server);
    }
}

TEST(BuildingSettingsService, TheServerClockIsAskedWithoutToken) {
    SettingsSignedIn s;
    std::optional<std::optional<QDateTime>> answered;
    s.service().askServerTime([&](std::optional<QDateTime> time) { answered = time; });
    ASSERT_TRUE(test::waitUntil([&] { return answered.has_value(); }));
    ASSERT_TRUE(answered->has_value());
    EXPECT_LT(std::abs((*answered)->secsTo(QDateTime::currentDateTime())), 5);
    // The client asks once more over a connection the loaded machine dropped, and the session's
    // own start-up requests may land in between: every ask of the clock counts.
    int clockAsks = 0;
    for (const Json& request : s.api.requests()) {
        if (request["path"] != "/api/information") continue;
        ++clockAsks;
        EXPECT_FALSE(request["headers"].contains("authorization"));
        EXPECT_TRUE(request["query"].empty());
    }
    EXPECT_GE(clockAsks, 1);
}

} // namespace halvoro
