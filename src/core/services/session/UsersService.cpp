/*
 * Reloads a building's users from the server, removes a user and admits guests. A reload parses
 * the complete reply into a new list, swaps it into the building, saves the session and then
 * reports. Removal only reports the server's verdict and leaves the local list as it is, so a
 * caller that wants to see the change reloads afterwards. Admitting a guest expects no result.
 */
#include "core/services/session/UsersService.h"

#include "core/model/building/Building.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"

namespace halvoro {

namespace {

// One entry of the list; null when it does not read.
std::shared_ptr<User> entryOf(const Json& json, const SessionContext* context) {
    // Exceptions are caught per entry, so one unreadable user costs only that user and not the
    // whole list.
    try {
        return User::fromJson(json, context);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("building user skipped: %1").arg(error.what()));
        return nullptr;
    }
}

// The building's users of a reply: its administrator, then "users" in order. Throws when the
// reply has no "users" list.
std::vector<std::shared_ptr<User>> usersOf(const Json& reply, const SessionContext* context) {
    const Json* users = json::find(reply, "users");
    // A missing list is an error, while an empty one is valid and can leave the building with its
    // administrator alone, or with nobody.
    if (!users || !users->is_array()) json::wrongType("users", "a list");
    std::vector<std::shared_ptr<User>> list;
    // The administrator is optional: when it is absent or unreadable, the list simply starts with
    // the first user.
    if (const Json* admin = json::find(reply, "admin"); admin && admin->is_object())
        if (auto entry = entryOf(*admin, context)) list.push_back(std::move(entry));
    for (const Json& json : *users)
        if (auto entry = json.is_object() ? entryOf(json, context) : nullptr)
            list.push_back(std::move(entry));
    return list;
}

void reportTo(const UsersService::Done& done, std::optional<std::string> result) {
    // Callers may pass an empty callback, and calling one would throw.
    if (done) done(std::move(result));
}

} // namespace

UsersService::UsersService(Parts parts)
    : parts_(parts), self_(std::make_shared<UsersService*>(this)) {}

UsersService::~UsersService() = default;

void UsersService::refreshUsers(std::int64_t buildingId, Done done) {
    parts_.snackbar.displaySnackbar("Please Wait", "Device is downloading from server");
    auto onReply = [buildingId, done](UsersService& service, User& account,
                                      std::optional<QByteArray> body) {
        // The building is looked up by id when the reply arrives, not when the request is sent,
        // because the account's buildings may have changed in between.
        const auto building = account.findBuilding(buildingId);
        const Json reply = answerJson(body);
        // Covers a missing or unreadable reply as well as a building the account no longer has;
        // the stored list stays as it was.
        if (!building || !reply.is_object()) return reportTo(done, std::nullopt);
        try {
            // Read whole before anything is replaced: a reply that fails empties no list.
            building->users = usersOf(reply, account.context);
        } catch (const std::exception& error) {
            AppLogger::e(QStringLiteral("building users unreadable: %1").arg(error.what()));
            return reportTo(done, std::nullopt);
        }
        // Saved only after the new list is in place, so the stored session matches what the caller
        // sees when "ok" arrives.
        service.parts_.flows.save();
        service.parts_.snackbar.displaySnackbar("", "done successfully");
        reportTo(done, "ok");
    };
    parts_.server.call(Urls::getUsers, {{"id", std::to_string(buildingId)}}, true,
                       whileSignedIn(self_, parts_.auth, std::move(onReply)));
}

void UsersService::removeUser(std::int64_t buildingId, std::int64_t userId, Done done) {
    parts_.snackbar.displaySnackbar("Please Wait", "Device is downloading from server");
    parts_.server.call(
        Urls::removeUser,
        {{"building_id", std::to_string(buildingId)}, {"user_id", std::to_string(userId)}}, true,
        [done](std::optional<QByteArray> body) {
            const Json reply = answerJson(body);
            const Json* msg = reply.is_object() ? json::find(reply, "msg") : nullptr;
            // Only the exact text "ok" counts; a missing reply, another message or another type
            // reports none.
            reportTo(done, msg && *msg == "ok" ? std::optional<std::string>("ok") : std::nullopt);
        });
}

void UsersService::admitGuest(std::int64_t buildingId, const std::string& requestId,
                              const std::string& name) {
    // The server tells the guest; its answer holds nothing for the administrator.
    parts_.server.call(
        Urls::guestAdminConfirmation,
        {{"building_id", std::to_string(buildingId)}, {"id", requestId}, {"name", name}}, true,
        [](std::optional<QByteArray>) {});
}

} // namespace halvoro
