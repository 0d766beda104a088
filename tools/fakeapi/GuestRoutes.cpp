// A guest's sign-in and the administrator's side of guest accesses.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "core/support/JsonCodec.h"

namespace halvoro::fakeapi {

// The handlers keep no state: they read the parameters, call the guest desk and turn its empty or
// false results into replies.
void ApiRoutes::addGuestRoutes() {
    add("/api/guest/login", Access::open, [this](const ApiRequest& request, const Caller&) {
        // An unknown or revoked code is answered with null: the client shows that it expired.
        return ApiReply::json(data_.guests.login(required(request, "uuid")));
    });

    add("/api/guest/synchronization", Access::guest,
        [this](const ApiRequest&, const Caller& caller) {
            // Relies on Access::guest having set `caller.guest`, which is dereferenced without a
            // check. The record is built anew for each request, so a waiting guest sees "waiting"
            // turn false after the confirmation.
            return ApiReply::json({{"user", data_.guests.userRecord(*caller.guest)}});
        });

    add("/api/building/guest/getQrCode", Access::user,
        [this](const ApiRequest& request, const Caller&) {
            const std::int64_t access = requiredInteger(request, "building_user_id");
            // Only the text "1" asks for a new code and revokes the old. Without the parameter, or
            // with another value, the current code is returned, or one is made if there is none.
            const auto code = data_.guests.code(access, request.param("newQrCode") == "1");
            if (!code) return ApiReply::invalid("building_user_id", "No such guest access.");
            return ApiReply::json({{"uuid", *code}});
        });

    add("/api/building/guest/getActiveSession", Access::user,
        [this](const ApiRequest& request, const Caller&) {
            // An access without sessions, or an unknown one, gives an empty list, not an error.
            return ApiReply::json(
                {{"session", data_.guests.sessions(requiredInteger(request, "building_user_id"))}});
        });

    add("/api/building/guest/removeSession", Access::user,
        [this](const ApiRequest& request, const Caller&) {
            // An id that is not found is an error, so removing the same session twice answers
            // "error" the second time.
            if (!data_.guests.removeSession(requiredInteger(request, "id")))
                return ApiReply::json({{"msg", "error"}});
            return ApiReply::ok();
        });

    add("/api/building/guest/adminConfirmation", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            // The returned building is not used; the call is there to refuse a caller who may not
            // act on it, before the guest is let in.
            callersBuilding(data_, caller, requiredInteger(request, "building_id"));
            // Here "id" is the text login id from the guest's sign-in, not the numeric session id
            // that removeSession takes.
            if (!data_.guests.confirm(required(request, "id"), request.param("name").value_or("")))
                return ApiReply::json({{"msg", "error"}});
            return ApiReply::ok();
        });

    add("/api/building/guest/clearSessions", Access::user,
        [this](const ApiRequest& request, const Caller&) {
            // Also answers ok when there was no session to end. The access keeps its code, so a
            // guest can sign in with it again.
            data_.guests.clearSessions(requiredInteger(request, "building_user_id"));
            return ApiReply::ok();
        });
}

} // namespace halvoro::fakeapi
