// Handing a building's administration to another person: a code to the next administrator's
// number, confirmed, then a code to the present one, and the building changes hands.
#include "ApiData.h"
#include "ApiRoutes.h"

#include <algorithm>

namespace halvoro::fakeapi {
namespace {

// The building the caller owns; anyone else is refused.
Json& ownedBuilding(const Caller& caller, std::int64_t buildingId) {
    // A caller without an account is refused like one who merely belongs to the building:
    // building() searches the caller's own list only.
    Json* building = caller.account ? caller.account->building(buildingId) : nullptr;
    if (!building)
        throw Refusal(ApiReply::json(
            {{"message", "Only the building's administrator may hand it on."}}, 403));
    return *building;
}

// Spends the code as it checks it, so it must run once per code; a second call with the same code
// would refuse.
void usedCode(ApiData& data, const std::string& mobile, const std::string& code) {
    if (!data.accounts.useCode(mobile, code))
        throw Refusal(ApiReply::invalid("code", "The verification code is not valid."));
}

// The building's user entry of `id`, added when it has none.
Json& adminChangeEntry(Json& building, const Json& id, const std::string& mobile,
                       const std::string& name) {
    // An entry already there is returned as it stands, with its name and mobile unchanged. The
    // reference points into the "users" array and may dangle once another entry is added, so use
    // it before the next call.
    Json& users = building["users"];
    if (!users.is_array()) users = Json::array();
    for (Json& entry : users)
        if (entry.is_object() && entry.value("id", Json()) == id) return entry;
    users.push_back({{"id", id}, {"name", name}, {"mobile", mobile}, {"isAdmin", false}});
    return users.back();
}

} // namespace

void ApiRoutes::addAdminChangeRoutes() {
    add("/api/building/changeBuildingAdminConfirmation", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            if (request.extraSegments.size() != 1)
                return ApiReply::invalid("building_id", "The building is required.");
            const auto buildingId = parseInteger(request.extraSegments.front());
            if (!buildingId) return ApiReply::invalid("building_id", "The building is required.");
            ownedBuilding(caller, *buildingId);
            // The next administrator's code is checked before the present one is sent theirs, so a
            // wrong code triggers no message.
            usedCode(data_, required(request, "newAdminNumber"), required(request, "code"));
            const std::string code = data_.accounts.sendCode(caller.account->mobile);
            data_.announce("code " + caller.account->mobile + " " + code);
            return ApiReply::ok();
        });

    add("/api/building/changeBuildingAdmin", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t buildingId = requiredInteger(request, "building_id");
            ownedBuilding(caller, buildingId);
            const std::string mobile = required(request, "mobile");
            const std::string name = required(request, "name");
            required(request, "code");
            // This is the code the confirmation route sent to the caller's own number. The other
            // inputs are read before it is spent, and accountFor() comes after it, so a wrong code
            // makes no account.
            usedCode(data_, caller.account->mobile, required(request, "adminCode"));
            // May append an account; `caller.account` stays valid because the store keeps accounts
            // in a deque.
            Account& next = data_.accounts.accountFor(mobile, name);
            Account& present = *caller.account;
            Json& buildings = present.user["buildings"];
            // Always finds the building: ownedBuilding() has just found this id in the same list.
            const auto held = std::find_if(buildings.begin(), buildings.end(), [&](const Json& b) {
                return b.value("id", Json()) == buildingId;
            });
            // Taken out before the erase, which destroys the element and shifts those after it.
            // From here the local copy is the only one until it is pushed to its new owner.
            Json building = std::move(*held);
            buildings.erase(held);
            const Json nextId = next.user.value("id", Json(0));
            building["user_id"] = nextId;
            // The present administrator stays a member; the next one becomes the admin.
            adminChangeEntry(building, present.user.value("id", Json(0)), present.mobile,
                             present.user.value("name", ""))["isAdmin"] = false;
            // Set after the present administrator's flag is cleared: if both are the same person,
            // the one entry still ends as admin.
            adminChangeEntry(building, nextId, mobile, name)["isAdmin"] = true;
            Json& owned = next.user["buildings"];
            if (!owned.is_array()) owned = Json::array();
            owned.push_back(std::move(building));
            return ApiReply::ok();
        });
}

} // namespace halvoro::fakeapi
