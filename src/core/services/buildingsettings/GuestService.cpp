/*
 * Turns each guest request into one server call and its reply into the caller's callback. Every
 * request first asks guestsServed; when that fails, the callback runs before the method returns
 * and nothing is sent. Guest records stay JSON: guestValueText writes their values as query text,
 * and guestMembership picks the "building_user_id" that links and session lists go by. The service
 * keeps no state between calls, and its reply handlers capture what they use rather than the
 * service itself. Renewed codes come the other way, from ServerPushes, and leave as linkPushed.
 */
#include "core/services/buildingsettings/GuestService.h"

#include "core/model/building/Building.h"
#include "core/model/item/AccessTypes.h"
#include "core/services/session/ServerAnswers.h"
#include "core/services/session/ServerPushes.h"
#include "core/support/JsonRead.h"

namespace halvoro {
namespace {

// A record's value as the server reads it back: text as it is, anything else as JSON text.
std::string guestValueText(const Json& guest, const char* key) {
    // A missing key and a JSON null both end as the text "null", since dump() writes null that way
    // too. Text goes without quotes, so the string "15" and the number 15 both give 15, while a
    // list gives [1,2].
    const Json* value = json::find(guest, key);
    if (!value) return "null";
    return value->is_string() ? value->get<std::string>() : value->dump();
}

std::string guestMembership(const Json& guest) {
    return guestValueText(guest, "building_user_id");
}

QString guestLink(const QString& webApplication, const std::string& uuid, bool pushed) {
    return webApplication + (pushed ? QStringLiteral("/?guest=") : QStringLiteral("?guest=")) +
           QString::fromStdString(uuid);
}

bool guestsServed(const Building& building) {
    return building.checkAccess(AccessTypes::Guest);
}

} // namespace

GuestService::GuestService(Parts parts) : parts_(std::move(parts)) {
    // Reads parts_, as parts has been moved from by now. With the service as context, Qt drops the
    // connection when the service is destroyed, so the captured pointer is not used after that.
    connect(&parts_.pushes, &ServerPushes::qrCodeRenewed, this,
            [this](std::int64_t buildingUserId, const std::string& uuid) {
                Q_EMIT linkPushed(buildingUserId, linkOf(uuid, true));
            });
}

void GuestService::guests(const Building& building, Answer answer) const {
    if (!guestsServed(building)) return answer(std::nullopt);
    parts_.server.call(Urls::getUsers, {{"mode", "guest"}, {"id", std::to_string(building.id)}},
                       true, [answer = std::move(answer)](std::optional<QByteArray> body) {
                           const Json reply = answerJson(body);
                           if (!reply.is_object()) return answer(std::nullopt);
                           // Starting from an empty array, an object reply without a "users" list
                           // gives an empty list, while a reply that is no object gives none.
                           // Entries that are not objects are dropped, so callers can look up keys
                           // in each record.
                           Json list = Json::array();
                           const Json* users = json::find(reply, "users");
                           if (users && users->is_array())
                               for (const Json& guest : *users)
                                   if (guest.is_object()) list.push_back(guest);
                           answer(std::move(list));
                       });
}

ServerGateway::Query GuestService::saveQuery(const Json& guest, std::int64_t buildingId) {
    ServerGateway::Query query{{"role", "guest"}, {"guest_name", guestValueText(guest, "name")}};
    for (const char* key : {"dynamic_qr", "active_mode", "token_timeout", "mobile"})
        query.emplace_back(key, guestValueText(guest, key));
    // Here "id" is the building, and the record's own "id" travels as "user_id": record 12 in
    // building 7 sends id=7 and user_id=12.
    query.emplace_back("id", std::to_string(buildingId));
    query.emplace_back("user_id", guestValueText(guest, "id"));
    for (const char* key :
         {"remote", "music", "security", "internet", "scene", "log", "sms", "regions"})
        query.emplace_back(key, guestValueText(guest, key));
    query.emplace_back("building_user_id", guestMembership(guest));
    return query;
}

void GuestService::save(const Building& building, const Json& guest, Done done) const {
    if (!guestsServed(building)) return done(Outcome::notAllowed);
    parts_.server.call(Urls::addUser, saveQuery(guest, building.id), true,
                       [done = std::move(done)](std::optional<QByteArray> body) {
                           // Tested before the message, so an unreadable reply counts as noAnswer
                           // and only a readable one can be refused.
                           if (!answerJson(body).is_object()) return done(Outcome::noAnswer);
                           done(answerMsg(body) == "ok" ? Outcome::accepted : Outcome::refused);
                       });
}

QString GuestService::linkOf(const std::string& uuid, bool pushed) const {
    return guestLink(parts_.webApplication, uuid, pushed);
}

void GuestService::link(const Building& building, const Json& guest, bool fresh,
                        std::function<void(std::optional<QString>)> answer) const {
    if (!guestsServed(building)) return answer(std::nullopt);
    // The handler takes a copy of the web address and calls guestLink rather than linkOf, so it
    // does not need the service when the reply comes.
    parts_.server.call(
        Urls::getQrCode,
        {{"newQrCode", fresh ? "1" : "0"}, {"building_user_id", guestMembership(guest)}}, true,
        [base = parts_.webApplication, answer = std::move(answer)](std::optional<QByteArray> body) {
            const Json reply = answerJson(body);
            const Json* uuid = reply.is_object() ? json::find(reply, "uuid") : nullptr;
            if (!uuid) return answer(std::nullopt);
            answer(guestLink(base, uuid->is_string() ? uuid->get<std::string>() : uuid->dump(),
                             false));
        });
}

void GuestService::sessions(const Building& building, const Json& guest, Answer answer) const {
    if (!guestsServed(building)) return answer(std::nullopt);
    parts_.server.call(Urls::getActiveSessions, {{"building_user_id", guestMembership(guest)}},
                       true, [answer = std::move(answer)](std::optional<QByteArray> body) {
                           const Json reply = answerJson(body);
                           const Json* list =
                               reply.is_object() ? json::find(reply, "session") : nullptr;
                           // Stricter than guests(): an object reply without a "session" array
                           // gives none, not an empty list, so the caller can tell "no sessions"
                           // from "no usable answer".
                           if (!list || !list->is_array()) return answer(std::nullopt);
                           answer(*list);
                       });
}

void GuestService::removeSession(const Building& building, const std::string& sessionId,
                                 std::function<void(bool)> ended) const {
    if (!guestsServed(building)) return ended(false);
    parts_.server.call(Urls::removeSession, {{"id", sessionId}}, true,
                       [ended = std::move(ended)](std::optional<QByteArray> body) {
                           ended(!answerJson(body).is_discarded());
                       });
}

void GuestService::clearSessions(const Building& building, const Json& guest,
                                 std::function<void(bool)> ended) const {
    if (!guestsServed(building)) return ended(false);
    parts_.server.call(Urls::clearSessions, {{"building_user_id", guestMembership(guest)}}, true,
                       [ended = std::move(ended)](std::optional<QByteArray> body) {
                           ended(!answerJson(body).is_discarded());
                       });
}

} // namespace halvoro
