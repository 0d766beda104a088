// The wallet's requests against the local API server over HTTPS: what each sends, what the
// account keeps of the answers, and the refusal of a guest by the service itself.
#include "core/services/buildingsettings/SettingsOverHttps.h"
#include "core/services/session/ProfileService.h"

namespace halvoro {
namespace {

// Edits the first account of the server's fixture; the tests below expect exactly this balance and
// these two transactions.
void walletAccounts(Json& fixture) {
    Json& user = fixture["accounts"][0]["user"];
    user["walletAmount"] = 42000;
    // The second record has only an amount, so the list must also keep one without description or
    // date.
    user["walletTransactions"] = Json::array(
        {{{"description", "شارژ"}, {"created_at", "2024-03-20T09:05:00"}, {"amount", 50000}},
         {{"amount", -8000}}});
}

// Hands walletAccounts to the base, which applies it to the fixture its server answers from.
struct WalletSignedIn : test::SettingsOverHttps {
    WalletSignedIn() : SettingsOverHttps(walletAccounts) {}
    ProfileService& profile() { return app.app.profileService(); }
    std::vector<Json> requestsTo(const std::string& path) {
        std::vector<Json> found;
        for (const Json& request : api.requests())
            if (request.value("path", "") == path) found.push_back(request);
        return found;
    }
    // Runs the event loop until the answer is in, so a test can read the payment result as a plain
    // return value.
    ProfileService::PaymentAnswer pay(std::int64_t amount) {
        std::optional<ProfileService::PaymentAnswer> answer;
        profile().increaseWallet(
            amount, [&answer](ProfileService::PaymentAnswer given) { answer = std::move(given); });
        test::waitUntil([&] { return answer.has_value(); });
        return answer.value_or(ProfileService::PaymentAnswer{});
    }
};

} // namespace

TEST(WalletOverHttps, TheBalanceIsKeptTheTransactionsListedAndTheAmountSentAsANumber) {
    WalletSignedIn s;
    // Emptied first, so that the 42000 found later can only come from this fetch and not from the
    // sign-in.
    s.app.app.auth().user->walletAmount.reset();
    std::optional<std::int64_t> balance;
    // A separate flag is needed because an empty amount is itself a possible answer.
    bool balanceDone = false;
    s.profile().fetchWalletBalance([&](std::optional<std::int64_t> amount) {
        balance = amount;
        balanceDone = true;
    });
    ASSERT_TRUE(test::waitUntil([&] { return balanceDone; }));
    EXPECT_EQ(balance, 42000);
    EXPECT_EQ(s.app.app.auth().user->walletAmount, 42000);

    std::optional<Json> list;
    s.profile().fetchWalletTransactions([&list](Json given) { list = std::move(given); });
    ASSERT_TRUE(test::waitUntil([&] { return list.has_value(); }));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]["amount"], 50000);
    EXPECT_EQ((*list)[1]["amount"], -8000);

    const ProfileService::PaymentAnswer answer = s.pay(15000);
    EXPECT_EQ(answer.kind, ProfileService::PaymentAnswer::Kind::link);
    EXPECT_EQ(answer.text, "https://pay.halvoro.test/pay?amount=15000");
    const std::vector<Json> sent = s.requestsTo("/api/wallet/increaseWallet");
    ASSERT_EQ(sent.size(), 1u);
    // Compared as JSON, where the number 15000 differs from the text "15000".
    EXPECT_EQ(parseJsonOrDiscarded(sent[0]["body"].get<std::string>()), (Json{{"amount", 15000}}));
    // Asking for a link pays nothing yet.
    EXPECT_EQ(s.app.app.auth().user->walletAmount, 42000);
}

TEST(WalletOverHttps, AGuestIsRefusedWithoutARequest) {
    WalletSignedIn s;
    // Changed only in the application's memory; the server still knows the account as before, so
    // the refusal has to come from the service.
    s.app.app.auth().user->role = "guest";
    EXPECT_EQ(s.pay(15000).kind, ProfileService::PaymentAnswer::Kind::refused);
    std::optional<Json> list;
    s.profile().fetchWalletTransactions([&list](Json given) { list = std::move(given); });
    // No wait here: for a guest the callback must have run, with an empty list, before the call
    // returned.
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());
    EXPECT_TRUE(s.requestsTo("/api/wallet/increaseWallet").empty());
    EXPECT_TRUE(s.requestsTo("/api/wallet/getTransactions").empty());
}

} // namespace halvoro
