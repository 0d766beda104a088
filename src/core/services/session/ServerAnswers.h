#pragma once

#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/ServerGateway.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

// What the session's services read from the server's answers. For .cpp files only.

namespace halvoro {

// The answer's JSON; discarded when there is none or it does not read.
inline Json answerJson(const std::optional<QByteArray>& body) {
    if (!body || body->isEmpty()) return Json(Json::value_t::discarded);
    return parseJsonOrDiscarded(std::string_view(body->constData(), std::size_t(body->size())));
}

// The answer's "msg" text ("ok" for a success); "" when it has none or does not read.
inline std::string answerMsg(const std::optional<QByteArray>& body) {
    const Json reply = answerJson(body);
    const Json* msg = reply.is_object() ? json::find(reply, "msg") : nullptr;
    return msg && msg->is_string() ? msg->get<std::string>() : std::string();
}

// A server answer that `apply(owner, account, body)` reads only while the owner lives and the
// account that asked is still the signed-in one: an answer that arrives after a sign-out, or
// after another account signed in, touches nothing. `auth` outlives the owner.
template <typename Owner, typename Apply>
ServerGateway::Answer whileSignedIn(const std::shared_ptr<Owner*>& owner, const Auth& auth,
                                    Apply apply) {
    std::weak_ptr<Owner*> weakOwner = owner;
    std::weak_ptr<User> requester = auth.user;
    return [weakOwner, requester, &auth, apply = std::move(apply)](std::optional<QByteArray> body) {
        const auto self = weakOwner.lock();
        if (!self) return;
        const auto account = requester.lock();
        if (!account || auth.user != account) return;
        apply(**self, *account, std::move(body));
    };
}

} // namespace halvoro
