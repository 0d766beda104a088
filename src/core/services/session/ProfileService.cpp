#include "core/services/session/ProfileService.h"

#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/JsonRead.h"

namespace halvoro {

namespace {

bool saysOk(const std::optional<QByteArray>& body) {
    const Json reply = answerJson(body);
    const Json* msg = reply.is_object() ? json::find(reply, "msg") : nullptr;
    return msg && *msg == "ok";
}

} // namespace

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
                                             apply(account);
                                             service.parts_.flows.save();
                                         }
                                         if (done) done(ok);
                                     }));
}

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
                                         if (!amount || !amount->is_number_integer()) {
                                             if (done) done(std::nullopt);
                                             return;
                                         }
                                         account.walletAmount = amount->get<std::int64_t>();
                                         service.parts_.flows.save();
                                         if (done) done(account.walletAmount);
                                     }));
}

} // namespace halvoro
