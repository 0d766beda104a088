// The account's wallet on the support desk's server: its balance, its latest transactions and a
// payment link for money paid in. The fixture's user may hold "walletAmount" and
// "walletTransactions"; the payment itself happens elsewhere, so a link changes nothing here.
#include "AccountStore.h"
#include "ApiData.h"
#include "ApiRoutes.h"

namespace halvoro::fakeapi {

void ApiRoutes::addWalletRoutes() {
    add("/api/wallet/getWalletInfo", Access::user, [](const ApiRequest&, const Caller& caller) {
        return ApiReply::json(
            {{"walletAmount", caller.account->user.value("walletAmount", std::int64_t(0))}});
    });
    add("/api/wallet/getTransactions", Access::user, [](const ApiRequest&, const Caller& caller) {
        const Json& user = caller.account->user;
        const Json list =
            user.contains("walletTransactions") ? user["walletTransactions"] : Json::array();
        return ApiReply::json({{"transactions", {{"data", list}}}});
    });
    add("/api/wallet/increaseWallet", Access::user, [](const ApiRequest& request, const Caller&) {
        const std::int64_t amount = requiredInteger(request, "amount");
        if (amount <= 0) return ApiReply::json({{"message", "مبلغ نامعتبر است"}});
        return ApiReply::json(
            {{"url", "https://pay.halvoro.test/pay?amount=" + std::to_string(amount)}});
    });
}

} // namespace halvoro::fakeapi
