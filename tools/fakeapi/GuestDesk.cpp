/*
 * Signs guests in with codes and keeps what follows from that in three maps. A code leads to a
 * building user, a plain token to a session id, and a session id to the session. Signing in
 * creates the session and its token together, and ending a session removes its tokens, so a token
 * stops working with it. Replacing a code leaves the sessions signed in with the old one.
 * Buildings and users are looked up in the account store at each call, so the store must outlive
 * the desk.
 */
#include "GuestDesk.h"

#include "AccountStore.h"
#include "core/support/JsonCodec.h"

#include <stdexcept>

namespace halvoro::fakeapi {

GuestDesk::GuestDesk(AccountStore& accounts, std::string guestMobile, const Json& guests)
    : accounts_(accounts), guestMobile_(std::move(guestMobile)) {
    if (!guests.is_array()) throw std::invalid_argument("\"guests\" is not a list");
    for (const Json& guest : guests) {
        if (!guest.is_object() || !guest.value("code", Json()).is_string() ||
            !guest.value("buildingUserId", Json()).is_number_integer())
            throw std::invalid_argument("a guest needs a \"code\" and a \"buildingUserId\"");
        // If the list repeats a code, the later entry replaces the earlier one.
        codes_[guest["code"].get<std::string>()] = {guest["buildingUserId"].get<std::int64_t>(),
                                                    guest.value("confirm", false)};
    }
}

Json GuestDesk::login(const std::string& code) {
    const auto access = codes_.find(code);
    if (access == codes_.end()) return nullptr;
    // A code can outlast the building user it was made for, so the user is looked up at each
    // sign-in; when it is gone the reply is the same null as for an unknown code.
    Json* building = accounts_.findBuildingUser(access->second.buildingUserId).first;
    if (!building) return nullptr;
    GuestSession session;
    // Counts up from 1 and does not go back when sessions are removed, so an id is not given out
    // twice.
    session.id = ++lastSessionId_;
    session.buildingId = (*building)["id"].get<std::int64_t>();
    session.buildingUserId = access->second.buildingUserId;
    session.name = "Guest device " + std::to_string(session.id);
    // A guest who must wait gets a session and a token at once all the same; the `waiting` flag
    // and the login id are what set it apart until confirm() clears the flag.
    if (access->second.confirm) {
        session.loginId = randomText(16, "0123456789abcdef");
        session.waiting = true;
    }
    // The plain text is the key in `tokens_`, while the client is sent the enciphered form, so
    // holderOf has to be given the deciphered token.
    const std::string plain = randomText(40, "abcdefghijklmnopqrstuvwxyz0123456789");
    tokens_[plain] = session.id;
    sessions_[session.id] = session;
    return {{"token", encipheredToken(guestMobile_, plain)},
            {"building_id", session.buildingId},
            {"login", session.loginId.empty() ? Json() : Json(session.loginId)}};
}

// The pointer goes into the map. std::map keeps its elements in place, so it stays valid until
// that session is removed.
GuestSession* GuestDesk::holderOf(std::string_view plainToken) {
    const auto token = tokens_.find(plainToken);
    if (token == tokens_.end()) return nullptr;
    const auto session = sessions_.find(token->second);
    return session == sessions_.end() ? nullptr : &session->second;
}

Json GuestDesk::userRecord(const GuestSession& session) {
    const auto [owner, building] = accounts_.findBuilding(session.buildingId);
    if (!owner) return nullptr;
    // May be null when the building user was removed after the sign-in; the id then falls back to
    // 0 and the name to empty text.
    const Json* entry = accounts_.findBuildingUser(session.buildingUserId).second;
    // A copy, so the guest's values below do not overwrite the owner's account.
    Json user = owner->user;
    // The client deciphers the guest's token under the record's number.
    user["mobile"] = guestMobile_;
    user["id"] = entry ? entry->value("id", Json(0)) : Json(0);
    user["name"] = entry ? entry->value("name", Json("")) : Json("");
    user["email"] = "";
    user["role"] = "guest";
    user["building_user_id"] = session.buildingUserId;
    user["guest"] = true;
    user["waiting"] = session.waiting;
    user["uuid"] = session.loginId;
    user["buildings"] = Json::array({*building});
    return user;
}

std::optional<std::string> GuestDesk::code(std::int64_t buildingUserId, bool fresh) {
    if (!accounts_.findBuildingUser(buildingUserId).first) return std::nullopt;
    std::optional<std::string> current;
    // Iterates by hand because erase() invalidates the iterator it is given and returns the next
    // one. With `fresh` all codes of this building user go, so `current` stays empty and a new
    // code is made below.
    for (auto access = codes_.begin(); access != codes_.end();) {
        if (access->second.buildingUserId != buildingUserId) {
            ++access;
        } else if (fresh) {
            access = codes_.erase(access);
        } else {
            // If the access has several codes, the first in the map's alphabetical order is
            // returned.
            if (!current) current = access->first;
            ++access;
        }
    }
    if (current) return current;
    const std::string made = randomText(12, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    // A code made here does not ask for confirmation, so its guests are let in without waiting.
    codes_[made] = {buildingUserId, false};
    return made;
}

Json GuestDesk::sessions(std::int64_t buildingUserId) const {
    Json list = Json::array();
    for (const auto& [id, session] : sessions_)
        if (session.buildingUserId == buildingUserId)
            list.push_back({{"id", id}, {"name", session.name}});
    return list;
}

bool GuestDesk::removeSession(std::int64_t sessionId) {
    if (!sessions_.erase(sessionId)) return false;
    std::erase_if(tokens_, [sessionId](const auto& token) { return token.second == sessionId; });
    return true;
}

void GuestDesk::clearSessions(std::int64_t buildingUserId) {
    std::erase_if(sessions_, [buildingUserId](const auto& session) {
        return session.second.buildingUserId == buildingUserId;
    });
    // Runs after the sessions are erased, because it recognises the tokens to drop by their
    // session no longer being found.
    std::erase_if(tokens_, [this](const auto& token) { return !sessions_.count(token.second); });
}

bool GuestDesk::confirm(const std::string& loginId, const std::string& name) {
    for (auto& [id, session] : sessions_) {
        // A session that no longer waits is passed over, so confirming the same login id twice
        // returns false the second time.
        if (!session.waiting || session.loginId != loginId) continue;
        session.waiting = false;
        // Without a name the generated one stays, such as "Guest device 3".
        if (!name.empty()) session.name = name;
        return true;
    }
    return false;
}

} // namespace halvoro::fakeapi
