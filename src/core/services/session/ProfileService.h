#pragma once

#include "core/support/Json.h"
#include "core/support/ServerGateway.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class Auth;
class AuthFlows;

// The signed-in account's own record on the server: its name, its e-mail address and that
// address's verification, and the balance of its wallet. A change is kept, and the session
// saved, only when the server answers "ok"; an answer that arrives after a sign-out or for
// another account touches nothing (and is not reported).
class ProfileService {
public:
    struct Parts {
        Auth& auth;
        ServerGateway& server;
        AuthFlows& flows;
    };
    using Done = std::function<void(bool ok)>;
    // The balance in toman; none when the server gave none or the answer does not read.
    using Balance = std::function<void(std::optional<std::int64_t> amount)>;
    // The wallet's latest transactions as the server lists them; empty when it gave none.
    using Transactions = std::function<void(Json list)>;
    // What a request for a payment link came to.
    struct PaymentAnswer {
        enum class Kind {
            link,    // `text` is the link
            noLink,  // the server gave none; `text` is its message, maybe empty
            failed,  // no answer, or one that does not read
            refused, // no signed-in account of its own: guests have no wallet
        };
        Kind kind = Kind::failed;
        std::string text{};
    };
    using Payment = std::function<void(PaymentAnswer answer)>;

    explicit ProfileService(Parts parts);
    ~ProfileService();
    ProfileService(const ProfileService&) = delete;
    ProfileService& operator=(const ProfileService&) = delete;

    void editName(const std::string& name, Done done);
    // Sets the address and has the server send a code to it.
    void editEmail(const std::string& email, Done done);
    // The code sent to the address: the address counts as verified once the server agrees.
    void verifyEmail(const std::string& code, Done done);
    // Asks the server for the wallet's balance and keeps it in the account.
    void fetchWalletBalance(Balance done);
    void fetchWalletTransactions(Transactions done);
    // Asks the server for a link that pays `amount` toman into the wallet.
    void increaseWallet(std::int64_t amount, Payment done);
    // The link of an answer to increaseWallet: "url" unless it is null, else "payment_url".
    static PaymentAnswer paymentAnswer(const std::optional<QByteArray>& body);

private:
    // POSTs `query` to `endpoint`; on "ok" runs `apply` on the account and saves the session.
    template <typename Apply>
    void change(Urls endpoint, const ServerGateway::Query& query, Apply apply, Done done);

    Parts parts_;
    // Answers that arrive after this service went find it gone.
    std::shared_ptr<ProfileService*> self_;
};

} // namespace halvoro
