/*
 * Sends the account's profile changes and wallet requests to the server and carries the answers
 * back to the caller's callback. Name, e-mail and verification go through one shared path that
 * alters the local account only after the server has agreed, then saves the session, then reports.
 * The wallet requests read their own fields from the reply, and of these only the balance is
 * stored. Without a signed-in user the callback runs at once, before the method returns. Answers
 * pass through whileSignedIn, so after a sign-out, a change of account or the end of this service
 * the callback is not called at all.
 */
#include "core/services/session/ProfileService.h"

#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/JsonRead.h"

namespace halvoro {

namespace {

// Only the exact text "ok" counts. A missing body, unreadable JSON, a reply that is no object and
// {"msg":"OK"} all give false.
bool saysOk(const std::optional<QByteArray>& body) {
    const Json reply = answerJson(body);
    const Json* msg = reply.is_object() ? json::find(reply, "msg") : nullptr;
    return msg && *msg == "ok";
}

} // namespace

// self_ is the token that whileSignedIn watches through a weak pointer. It goes with the service,
// and pending answers then do nothing.
ProfileService::ProfileService(Parts parts)
    : parts_(parts), self_(std::make_shared<ProfileService*>(this)) {}

ProfileService::~ProfileService() = default;

template <typename Apply>
void ProfileService::change(Urls endpoint, const ServerGateway::Query& query, Apply apply,
                            Done done) {
    if (!parts_.auth.user) {
        if (done) done(false);
        return;
    }
    parts_.server.call(endpoint, query, true,
                       whileSignedIn(self_, parts_.auth,
                                     [apply, done](ProfileService& service, User& account,
                                                   std::optional<QByteArray> body) {
                                         const bool ok = saysOk(body);
                                         if (ok) {
                                             // The order matters to callers: the account is
                                             // changed and the session saved before `done` hears
                                             // true. On any other answer the account keeps its old
                                             // values.
                                             apply(account);
                                             service.parts_.flows.save();
                                         }
                                         if (done) done(ok);
                                     }));
}

// The new name is captured by value, since the answer arrives after the caller's reference may
// have ended.
void ProfileService::editName(const std::string& name, Done done) {
    change(
        Urls::editProfile, {{"name", name}}, [name](User& account) { account.name = name; },
        std::move(done));
}

void ProfileService::editEmail(const std::string& email, Done done) {
    change(
        Urls::editProfile, {{"sendVerification", "1"}, {"email", email}},
        [email](User& account) { account.email = email; }, std::move(done));
}

// The code itself is not kept. Only the flag changes, and only after the server's "ok".
void ProfileService::verifyEmail(const std::string& code, Done done) {
    change(
        Urls::verifyEmail, {{"code", code}}, [](User& account) { account.emailVerified = 1; },
        std::move(done));
}

void ProfileService::fetchWalletBalance(Balance done) {
    if (!parts_.auth.user) {
        if (done) done(std::nullopt);
        return;
    }
    parts_.server.call(Urls::getWalletInfo, {}, true,
                       whileSignedIn(self_, parts_.auth,
                                     [done](ProfileService& service, User& account,
                                            std::optional<QByteArray> body) {
                                         const Json reply = answerJson(body);
                                         const Json* amount =
                                             reply.is_object() ? json::find(reply, "walletAmount")
                                                               : nullptr;
                                         // Only a whole JSON number is taken: 500 is stored, while
                                         // "500" as text or 12.5 reports none and leaves the
                                         // stored balance as it was. No "msg" is looked at here.
                                         if (!amount || !amount->is_number_integer()) {
                                             if (done) done(std::nullopt);
                                             return;
                                         }
                                         account.walletAmount = amount->get<std::int64_t>();
                                         service.parts_.flows.save();
                                         if (done) done(account.walletAmount);
                                     }));
}

// Guests get the empty list without a request. An unreadable answer gives the same empty list, so
// a caller cannot tell a failure from an account without transactions.
void ProfileService::fetchWalletTransactions(Transactions done) {
    if (!parts_.auth.user || parts_.auth.user->isGuest()) {
        if (done) done(Json::array());
        return;
    }
    parts_.server.call(
        Urls::getWalletTransactions, {}, true,
        whileSignedIn(
            self_, parts_.auth, [done](ProfileService&, User&, std::optional<QByteArray> body) {
                const Json reply = answerJson(body);
                // The list sits one level down, as in {"transactions":{"data":[...]}}. Each level
                // is checked for its type before it is searched.
                const Json* page = reply.is_object() ? json::find(reply, "transactions") : nullptr;
                const Json* list = page && page->is_object() ? json::find(*page, "data") : nullptr;
                if (done) done(list && list->is_array() ? *list : Json::array());
            }));
}

ProfileService::PaymentAnswer ProfileService::paymentAnswer(const std::optional<QByteArray>& body) {
    using Kind = PaymentAnswer::Kind;
    const Json reply = answerJson(body);
    // The default answer is Kind::failed with empty text.
    if (!reply.is_object()) return {};
    const Json* url = json::find(reply, "url");
    const Json* paymentUrl = json::find(reply, "payment_url");
    // Without either key the server has answered but refused a link, so its message is passed on,
    // or "" when that is no text.
    if (!url && !paymentUrl) {
        const Json* message = json::find(reply, "message");
        return {Kind::noLink, message && message->is_string() ? message->get<std::string>() : ""};
    }
    // {"url":null,"payment_url":"abc"} gives the link "abc". {"url":null} alone leaves `link` null
    // and {"url":5} is no text, so both end as failed.
    const Json* link = url && !url->is_null() ? url : paymentUrl;
    if (!link || !link->is_string()) return {};
    return {Kind::link, link->get<std::string>()};
}

// Asks for a link only: the stored balance does not change here and stays as it is until
// fetchWalletBalance reads a new one.
void ProfileService::increaseWallet(std::int64_t amount, Payment done) {
    if (!parts_.auth.user || parts_.auth.user->isGuest()) {
        if (done) done({PaymentAnswer::Kind::refused});
        return;
    }
    parts_.server.callWithBody(
        Urls::increaseWallet, Json{{"amount", amount}}, true,
        whileSignedIn(self_, parts_.auth,
                      [done](ProfileService&, User&, std::optional<QByteArray> body) {
                          if (done) done(paymentAnswer(body));
                      }));
}

} // namespace halvoro
