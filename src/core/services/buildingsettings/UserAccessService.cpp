/*
 * Checks who may change a building's users, builds the requests and reports how each ended. For a
 * save, initialRights and markRegions prepare the present state, the ticks live in the building's
 * own regions, and saveUser gathers them through tickedRegions and saveQuery. Handing over the
 * administration takes two codes: confirmNewAdmin sends the next administrator's, then changeAdmin
 * sends it again with the present administrator's. Removing a user and reloading the list go
 * through UsersService, and looking up a number through AuthFlows. Reply handlers hold references
 * to these services, not to the building or to this object, so the services must outlive open
 * requests.
 */
#include "core/services/buildingsettings/UserAccessService.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/layout/Region.h"
#include "core/services/session/AppRoutes.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"
#include "core/services/session/UsersService.h"

#include <algorithm>

namespace halvoro {
namespace {

using UserAccessOutcome = UserAccessService::Outcome;

void userAccessReport(const UserAccessService::Done& done, UserAccessOutcome outcome) {
    // An empty callback is allowed: the outcome is then dropped, where calling it would throw
    // std::bad_function_call.
    if (done) done(outcome);
}

bool userAccessHolds(const std::vector<std::int64_t>& list, std::int64_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Adds `key` unless the query has it already: the first value given wins.
void userAccessAdd(ServerGateway::Query& query, const std::string& key, std::string value) {
    // The query is a plain list of pairs and would take a key twice. With this test, rights
    // listing "scene" as true and later as false send only scene=true.
    const bool present = std::any_of(query.begin(), query.end(),
                                     [&key](const auto& pair) { return pair.first == key; });
    if (!present) query.emplace_back(key, std::move(value));
}

} // namespace

UserAccessService::UserAccessService(Parts parts) : parts_(parts) {}

std::vector<std::string> UserAccessService::accessKeys(const Building& building) {
    // The order matters: initialRights keeps it and saveQuery sends the rights as they are listed,
    // so a key moved here moves on the dialog and in the request too.
    std::vector<std::string> keys{"scene"};
    const auto& items = building.items();
    if (std::any_of(items.begin(), items.end(),
                    [](const auto& item) { return item && item->kind() == ItemTypes::gsmModule; }))
        keys.emplace_back("sms");
    if (!universalRemotesOf(building).empty()) keys.emplace_back("remote");
    keys.emplace_back("guest");
    return keys;
}

UserAccessService::Rights UserAccessService::initialRights(const Building& building,
                                                           const User& user, const User& account) {
    Rights rights;
    // Only the keys this building offers are listed. A user whose sms flag is 1 in a building
    // without a GSM module gets no "sms" entry, so a save from these rights does not send that key
    // at all. The guest right is looked up by the membership id (buildingUserId), not by the
    // user's own id, and is false when the account carries no list.
    for (const std::string& key : accessKeys(building)) {
        bool granted = false;
        if (key == "scene") granted = user.scene == 1;
        if (key == "sms") granted = user.sms == 1;
        if (key == "remote") granted = user.remote == 1;
        if (key == "guest")
            granted = account.buildingUserGuestAccess &&
                      userAccessHolds(*account.buildingUserGuestAccess, user.buildingUserId);
        rights.emplace_back(key, granted);
    }
    return rights;
}

void UserAccessService::markRegions(Building& building, const User& user) {
    // A missing list and an empty one both mean every region. With regions 3, 4 and 5, the list
    // {3, 5} ticks 3 and 5, and an empty list ticks all three. The test also guards the
    // dereference below, which is reached only when a list exists. Earlier ticks are overwritten,
    // so this has to run before the user changes any.
    const bool listed = user.regions && !user.regions->empty();
    for (const auto& region : building.regions)
        if (region) region->checked = !listed || userAccessHolds(*user.regions, region->id);
}

std::vector<std::int64_t> UserAccessService::tickedRegions(const Building& building) {
    std::vector<std::int64_t> ids;
    for (const auto& region : building.regions)
        if (region && region->checked) ids.push_back(region->id);
    return ids;
}

ServerGateway::Query UserAccessService::saveQuery(const Building& building, const Draft& draft,
                                                  const std::vector<std::int64_t>& regions,
                                                  const Rights& rights) {
    ServerGateway::Query query;
    // A guest access level is saved by the same request as a user, told apart by its role. It
    // carries these fixed settings and kGuestMobile in place of a typed number, and it sends no
    // "code", as no number was verified.
    if (draft.guest) {
        userAccessAdd(query, "role", "guest");
        userAccessAdd(query, "guest_name", draft.guestName);
        userAccessAdd(query, "dynamic_qr", "1");
        userAccessAdd(query, "active_mode", "active");
        userAccessAdd(query, "token_timeout", "15");
    }
    userAccessAdd(query, "mobile", draft.guest ? kGuestMobile : draft.mobile);
    userAccessAdd(query, "id", std::to_string(building.id));
    // 0 is the draft's default and means no known account, so the parameter is left out rather
    // than sent as 0.
    if (draft.userId != 0) userAccessAdd(query, "user_id", std::to_string(draft.userId));
    userAccessAdd(query, "name", draft.name);
    if (!draft.guest) userAccessAdd(query, "code", draft.code);
    // The ids travel as one JSON text: regions 3 and 5 are sent as "[3,5]", and no ticked region
    // as "[]".
    userAccessAdd(query, "regions", Json(regions).dump());
    for (const auto& [key, granted] : rights)
        userAccessAdd(query, key, granted ? "true" : "false");
    return query;
}

bool UserAccessService::mayAddUsers(const Building& building, const User& account) {
    // Being administrator is not enough here: the building's userId must also be the account's id,
    // which mayManageUsers does not ask.
    return building.isAdmin && building.userId == account.id;
}

bool UserAccessService::mayManageUsers(const Building& building) {
    return building.isAdmin && !building.isEmployee();
}

void UserAccessService::saveUser(Building& building, const Draft& draft, const Rights& rights,
                                 Done done) const {
    // The guest right opens this path for guest drafts only; a draft of a building user still
    // needs mayManageUsers.
    const bool allowed =
        mayManageUsers(building) || (draft.guest && building.checkAccess(AccessTypes::Guest));
    if (!allowed) return userAccessReport(done, Outcome::notAllowed);
    // The ticks are read now, while the request is built, so ticking regions after this call does
    // not alter what is saved.
    parts_.server.call(Urls::addUser, saveQuery(building, draft, tickedRegions(building), rights),
                       true, [done = std::move(done)](std::optional<QByteArray> body) {
                           if (!answerJson(body).is_object())
                               return userAccessReport(done, Outcome::noAnswer);
                           const std::string msg = answerMsg(body);
                           userAccessReport(done, msg == "ok"         ? Outcome::accepted
                                                  : msg == "existing" ? Outcome::existing
                                                                      : Outcome::refused);
                       });
}

void UserAccessService::removeUser(Building& building, std::int64_t userId, Done done) const {
    if (!mayManageUsers(building)) return userAccessReport(done, Outcome::notAllowed);
    // Copied because the handlers run later and must not rely on the building still being there.
    const std::int64_t buildingId = building.id;
    UsersService& users = parts_.users;
    users.removeUser(buildingId, userId,
                     [&users, buildingId, done = std::move(done)](std::optional<std::string> ok) {
                         // UsersService hands back no reason, so every failure is reported as
                         // refused and noAnswer does not occur here.
                         if (!ok) return userAccessReport(done, Outcome::refused);
                         // The caller hears accepted only after the reload has ended, so it can
                         // show the new list. The reload's own result is ignored, since the user
                         // is already removed even if the list could not be fetched.
                         users.refreshUsers(buildingId, [done](std::optional<std::string>) {
                             userAccessReport(done, Outcome::accepted);
                         });
                     });
}

void UserAccessService::lookUpNumber(const std::string& mobile,
                                     std::function<void(std::optional<Json>)> answer,
                                     bool adding) const {
    parts_.flows.checkPhone(
        mobile,
        [answer = std::move(answer)](std::optional<Json> content) {
            // Content that is not an object counts as none, so the caller can look up keys in
            // whatever it receives. Unlike a Done, this callback is called unchecked and must be
            // set.
            if (!content || !content->is_object()) return answer(std::nullopt);
            answer(std::move(content));
        },
        adding, false);
}

namespace {

// The change-admin requests succeed on any reply with a body; a failed request has none.
void userAccessNonEmpty(const UserAccessService::Done& done,
                        const std::optional<QByteArray>& body) {
    userAccessReport(done, body && !body->isEmpty() ? UserAccessService::Outcome::accepted
                                                    : UserAccessService::Outcome::noAnswer);
}

} // namespace

void UserAccessService::confirmNewAdmin(const Building& building, const AdminChange& change,
                                        Done done) const {
    if (!mayChangeAdmin(building)) return userAccessReport(done, Outcome::notAllowed);
    // Only the code and number of the next administrator are sent, so adminCode may still be empty
    // at this step.
    parts_.server.callAtWithQuery(Urls::changeBuildingAdminConfirmation,
                                  std::to_string(building.id),
                                  {{"code", change.code}, {"newAdminNumber", change.mobile}}, true,
                                  [done = std::move(done)](std::optional<QByteArray> body) {
                                      userAccessNonEmpty(done, body);
                                  });
}

ServerGateway::Query UserAccessService::adminChangeQuery(const Building& building,
                                                         const AdminChange& change) {
    ServerGateway::Query query;
    // An account id of -1, the default, or 0 is left out and the request starts with building_id;
    // with 42 it starts with user_id=42.
    if (change.userId > 0) query.emplace_back("user_id", std::to_string(change.userId));
    query.emplace_back("building_id", std::to_string(building.id));
    query.emplace_back("code", change.code);
    query.emplace_back("adminCode", change.adminCode);
    query.emplace_back("mobile", change.mobile);
    query.emplace_back("name", change.name);
    return query;
}

void UserAccessService::changeAdmin(const Building& building, const AdminChange& change,
                                    Done done) const {
    if (!mayChangeAdmin(building)) return userAccessReport(done, Outcome::notAllowed);
    // Taken as separate references so that the handler captures the two services and not this
    // object.
    AuthFlows& flows = parts_.flows;
    AppRoutes& routes = parts_.routes;
    parts_.server.call(Urls::changeBuildingAdmin, adminChangeQuery(building, change), true,
                       [&flows, &routes, done = std::move(done)](std::optional<QByteArray> body) {
                           userAccessNonEmpty(done, body);
                           // The same test as in userAccessNonEmpty: after a failed request the
                           // account is not synchronised and the user stays on the page.
                           if (!body || body->isEmpty()) return;
                           // The building is no longer this user's to administer: every open
                           // page may show it so.
                           flows.synchronize([&routes] { routes.replaceAll("/dashboard"); });
                       });
}

void UserAccessService::refreshUsers(const Building& building, std::function<void()> done) const {
    parts_.users.refreshUsers(building.id, [done = std::move(done)](std::optional<std::string>) {
        if (done) done();
    });
}

} // namespace halvoro
