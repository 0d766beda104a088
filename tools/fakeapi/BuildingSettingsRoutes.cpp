// A building's settings as its administrator changes them: its name and the support staff's
// access, granted with a code sent to the administrator and cancelled.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "core/support/JsonCodec.h"

namespace halvoro::fakeapi {
namespace {

// The caller's building, when the caller owns it; a member's request is refused.
Json& settingsOwnersBuilding(ApiData& data, const Caller& caller, std::int64_t buildingId) {
    Json& building = callersBuilding(data, caller, buildingId);
    const std::int64_t callerId = caller.account->user.value("id", std::int64_t(0));
    if (building.value("user_id", std::int64_t(-1)) != callerId)
        throw Refusal(ApiReply::json({{"msg", "access denied"}}, 403));
    return building;
}

} // namespace

void ApiRoutes::addBuildingSettingsRoutes() {
    add("/api/building/editBuilding", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            // A rename carries the name, a new location "lat" and "lng".
            Json& building =
                settingsOwnersBuilding(data_, caller, requiredInteger(request, "building_id"));
            if (const auto name = request.param("name")) {
                building["name"] = *name;
                return ApiReply::ok();
            }
            building["lat"] = required(request, "lat");
            building["lng"] = required(request, "lng");
            return ApiReply::ok();
        });

    add("/api/building/users/activeEmployeeAccess", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t minutes = requiredInteger(request, "min");
            const std::int64_t buildingId = requiredInteger(request, "building_id");
            settingsOwnersBuilding(data_, caller, buildingId);
            const std::string& mobile = caller.account->mobile;
            const auto code = request.param("code");
            if (!code) {
                // Sent as a sign-in code is: the test control lists it.
                data_.announce("code " + mobile + " " + data_.accounts.sendCode(mobile));
                return ApiReply::ok();
            }
            if (data_.accounts.lastCodes().value(mobile, std::string()) != *code)
                return ApiReply::json({{"msg", "wrong code"}});
            caller.account->employeeMinutes[buildingId] = minutes;
            return ApiReply::ok();
        });

    add("/api/building/users/cancelEmployeeAccess", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t buildingId = requiredInteger(request, "building_id");
            settingsOwnersBuilding(data_, caller, buildingId);
            caller.account->employeeMinutes[buildingId] = 0;
            return ApiReply::ok();
        });
}

} // namespace halvoro::fakeapi
