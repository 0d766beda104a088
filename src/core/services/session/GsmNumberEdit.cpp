/*
 * Puts a GSM module's new number into the record at once and sends it to the server, then saves
 * and redraws when the "ok" arrives for the same account.
 */
#include "core/services/session/GsmNumberEdit.h"

#include "core/model/items/gsm/Gsm.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"

namespace halvoro {

void editGsmNumber(ServerGateway& server, const Auth& auth, AuthFlows& flows,
                   const std::shared_ptr<Gsm>& gsm, const std::string& number) {
    if (!gsm) return;
    gsm->mobile = number;
    // Weak, so that a waiting request prolongs neither the module's life nor the account's.
    std::weak_ptr<Gsm> module = gsm;
    std::weak_ptr<User> requester = auth.user;
    server.call(Urls::editGsm, {{"id", std::to_string(gsm->id)}, {"mobile", number}}, true,
                [module, requester, &auth, &flows](std::optional<QByteArray> body) {
                    const auto account = requester.lock();
                    const auto shown = module.lock();
                    // Compares the account object itself, so another `User` in `auth` makes the
                    // answer count for nothing.
                    if (!account || auth.user != account || !shown) return;
                    if (answerMsg(body) != "ok") return;
                    flows.save();
                    shown->updateViews();
                });
}

} // namespace halvoro
