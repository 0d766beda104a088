// A building's charge against the local API server over HTTPS: the balance read with its
// transactions, an increase sent as a JSON number and taken from the wallet, the building's
// balance changed only by an answer that carries one, and the administrator's right and the
// least amount checked by the service itself.
#include "core/services/buildingsettings/SettingsOverHttps.h"

namespace halvoro {
namespace {

using ChargeOutcome = BuildingSettingsService::Outcome;

void chargeAccounts(Json& fixture) {
    Json& account = fixture["accounts"][0];
    account["user"]["walletAmount"] = 20000;
    account["user"]["buildings"][0]["balance"] = 7000;
    account["chargeLogs"] = {
        {"10", Json::array({{{"type", "sms"}, {"amount", -300}}, {{"type", "increase"}}})}};
}

struct ChargeSignedIn : test::SettingsOverHttps {
    ChargeSignedIn() : SettingsOverHttps(chargeAccounts) {}
    std::vector<Json> requestsTo(const std::string& path) {
        std::vector<Json> found;
        for (const Json& request : api.requests())
            if (request.value("path", "") == path) found.push_back(request);
        return found;
    }
    std::pair<ChargeOutcome, std::optional<Json>> readBalance(Building& building) {
        std::optional<std::pair<ChargeOutcome, std::optional<Json>>> read;
        service().readBalance(building, [&read](ChargeOutcome outcome, std::optional<Json> logs) {
            read.emplace(outcome, std::move(logs));
        });
        test::waitUntil([&] { return read.has_value(); });
        return read.value_or(std::pair{ChargeOutcome::noAnswer, std::nullopt});
    }
    ChargeOutcome increase(Building& building, std::int64_t amount) {
        return run([&](auto done) { service().increaseBalance(building, amount, done); });
    }
};

} // namespace

TEST(BuildingCharge, TheBalanceIsReadWithItsLogsAndAnIncreaseIsSentAsANumber) {
    ChargeSignedIn s;
    Building& villa = s.villa();
    ASSERT_TRUE(villa.isAdmin);
    villa.balance = 0;

    const auto [outcome, logs] = s.readBalance(villa);
    EXPECT_EQ(outcome, ChargeOutcome::accepted);
    EXPECT_EQ(villa.balance, 7000);
    ASSERT_TRUE(logs.has_value());
    ASSERT_EQ(logs->size(), 2u);
    EXPECT_EQ((*logs)[0]["amount"], -300);
    const std::vector<Json> reads = s.requestsTo("/api/building/getBalance/10");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0]["method"], "POST");
    EXPECT_EQ(reads[0]["headers"].value("authorization", "").rfind("Bearer ", 0), 0u);

    EXPECT_EQ(s.increase(villa, 5000), ChargeOutcome::accepted);
    const std::vector<Json> sent = s.requestsTo("/api/building/increaseBalance/10");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["body"], R"({"amount":5000})");
    EXPECT_EQ(villa.balance, 12000);

    // The server took it from the wallet and lists it first.
    std::optional<std::int64_t> wallet;
    bool walletRead = false;
    s.app.app.profileService().fetchWalletBalance([&](std::optional<std::int64_t> amount) {
        wallet = amount;
        walletRead = true;
    });
    ASSERT_TRUE(test::waitUntil([&] { return walletRead; }));
    EXPECT_EQ(wallet, 15000);
    const auto [again, newLogs] = s.readBalance(villa);
    EXPECT_EQ(again, ChargeOutcome::accepted);
    ASSERT_TRUE(newLogs.has_value());
    ASSERT_EQ(newLogs->size(), 3u);
    EXPECT_EQ((*newLogs)[0]["type"], "increase");
    EXPECT_EQ((*newLogs)[0]["amount"], 5000);
}

// An answer without a balance is a refusal, one that does not read is no answer; either way
// the building keeps the balance it had.
TEST(BuildingCharge, ARefusedOrFailedIncreaseSaysWhyAndChangesNothing) {
    ChargeSignedIn s;
    Building& villa = s.villa();
    villa.balance = 7000;

    // More than the wallet holds: the server refuses and names no balance.
    EXPECT_EQ(s.increase(villa, 25000), ChargeOutcome::refused);
    EXPECT_EQ(villa.balance, 7000);

    const struct {
        const char* name;
        Json fault;
        ChargeOutcome outcome;
    } cases[] = {
        {"no balance", {{"status", 200}, {"body", R"({"msg":"error"})"}}, ChargeOutcome::refused},
        {"null balance",
         {{"status", 200}, {"body", R"({"balance":null})"}},
         ChargeOutcome::refused},
        {"text balance",
         {{"status", 200}, {"body", R"({"balance":"9000"})"}},
         ChargeOutcome::noAnswer},
        {"not JSON", {{"malformed", true}}, ChargeOutcome::noAnswer},
        {"no answer", {{"drop", true}}, ChargeOutcome::noAnswer},
        {"server error",
         {{"status", 500}, {"body", R"({"balance":9000})"}},
         ChargeOutcome::noAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* path : {"/api/building/increaseBalance", "/api/building/getBalance"}) {
            Json fault = c.fault;
            fault["path"] = path;
            fault["times"] = -1;
            s.api.setFault(fault);
        }
        EXPECT_EQ(s.increase(villa, 5000), c.outcome);
        EXPECT_EQ(villa.balance, 7000);
        const auto [outcome, logs] = s.readBalance(villa);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_FALSE(logs.has_value());
        EXPECT_EQ(villa.balance, 7000);
        s.api.clearFaults();
    }
}

// Whatever screen calls: a member is refused, and so is an amount below 5000 toman; nothing
// reaches the server.
TEST(BuildingCharge, OnlyTheAdministratorReadsOrIncreasesTheChargeAndNotBelowTheMinimum) {
    ChargeSignedIn s;
    Building& villa = s.villa();
    villa.balance = 7000;
    EXPECT_EQ(BuildingSettingsService::kMinimumCharge, 5000);
    EXPECT_EQ(s.increase(villa, 4999), ChargeOutcome::notAllowed);
    EXPECT_EQ(s.increase(villa, -5000), ChargeOutcome::notAllowed);
    villa.isAdmin = false;
    EXPECT_EQ(s.increase(villa, 5000), ChargeOutcome::notAllowed);
    EXPECT_EQ(s.readBalance(villa).first, ChargeOutcome::notAllowed);
    test::runPending();
    EXPECT_TRUE(s.api.requestsUnder("/api/building").empty())
        << s.api.requestsUnder("/api/building").dump();
    EXPECT_EQ(villa.balance, 7000);
}

} // namespace halvoro
