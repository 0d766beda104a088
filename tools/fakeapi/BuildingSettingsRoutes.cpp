// A building's settings as its administrator changes them: its name, the support staff's
// access, granted with a code sent to the administrator and cancelled, and the building's charge,
// increased from the administrator's wallet.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "core/support/JsonCodec.h"

#include <optional>

namespace halvoro::fakeapi {
namespace {

// The caller's building, when the caller owns it; a member's request is refused.
Json& settingsOwnersBuilding(ApiData& data, const Caller& caller, std::int64_t buildingId) {
    // The lookup runs first, so ownership is compared on a building it has already returned. The
    // reference is handed on to the handlers, which write through it.
    Json& building = callersBuilding(data, caller, buildingId);
    const std::int64_t callerId = caller.account->user.value("id", std::int64_t(0));
    // The two defaults differ on purpose of the comparison: a caller without "id" reads as 0 and a
    // building without "user_id" as -1, so two incomplete records do not match and the request is
    // refused.
    if (building.value("user_id", std::int64_t(-1)) != callerId)
        throw Refusal(ApiReply::json({{"msg", "access denied"}}, 403));
    return building;
}

// The building id that follows a charge endpoint's path.
std::int64_t chargedBuildingId(const ApiRequest& request) {
    // Exactly one segment must follow the path. With "12" after it the id is 12; with nothing,
    // with two segments or with text that is no integer the optional stays empty and the next line
    // refuses.
    const auto id = request.extraSegments.size() == 1 ? parseInteger(request.extraSegments.front())
                                                      : std::optional<std::int64_t>();
    if (!id) throw Refusal(ApiReply::invalid("building_id", "The building is required."));
    return *id;
}

} // namespace

// Each handler here passes settingsOwnersBuilding before it changes anything. A refusal leaves the
// handler as a thrown Refusal, so the code after that call can rely on an owned building. The
// handlers capture `this`, so the routes object must outlive their registration.
void ApiRoutes::addBuildingSettingsRoutes() {
    add("/api/building/editBuilding", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            // A rename carries the name, a new location "lat" and "lng".
            Json& building =
                settingsOwnersBuilding(data_, caller, requiredInteger(request, "building_id"));
            // The name decides which kind of edit this is: a request with "name", "lat" and "lng"
            // together changes the name and leaves the location alone.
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
            // Both numbers are read before the two steps part, so the request that merely asks for
            // a code must carry "min" as well, although the minutes are stored in the second step.
            const std::int64_t minutes = requiredInteger(request, "min");
            const std::int64_t buildingId = requiredInteger(request, "building_id");
            // Called for its refusal alone. The minutes are kept in the owner's account, not in
            // the building record, so the returned reference is not needed.
            settingsOwnersBuilding(data_, caller, buildingId);
            const std::string& mobile = caller.account->mobile;
            const auto code = request.param("code");
            // The same endpoint serves both steps: without "code" it sends one and stores nothing,
            // with "code" it checks the text and grants the access.
            if (!code) {
                // Sent as a sign-in code is: the test control lists it.
                data_.announce("code " + mobile + " " + data_.accounts.sendCode(mobile));
                return ApiReply::ok();
            }
            if (data_.accounts.lastCodes().value(mobile, std::string()) != *code)
                return ApiReply::json({{"msg", "wrong code"}});
            // Keyed by building, and assigned rather than added: a grant of 30 followed by one of
            // 60 leaves 60.
            caller.account->employeeMinutes[buildingId] = minutes;
            return ApiReply::ok();
        });

    add("/api/building/users/cancelEmployeeAccess", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t buildingId = requiredInteger(request, "building_id");
            settingsOwnersBuilding(data_, caller, buildingId);
            // The entry is set to 0 instead of being erased, so a building that had no grant ends
            // with a 0 entry too.
            caller.account->employeeMinutes[buildingId] = 0;
            return ApiReply::ok();
        });

    // The charge is the building record's "balance", which the synchronisation hands out too.
    add("/api/building/getBalance", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t buildingId = chargedBuildingId(request);
            const Json& building = settingsOwnersBuilding(data_, caller, buildingId);
            // find() is used because operator[] would create an empty log for a building whose
            // balance is merely read.
            const auto logs = caller.account->chargeLogs.find(buildingId);
            // A building that was never charged still gets the full shape: a balance of 0 and an
            // empty list under "logs" and "data", not null.
            return ApiReply::json(
                {{"msg", "ok"},
                 {"balance", building.value("balance", std::int64_t(0))},
                 {"logs",
                  {{"data",
                    logs == caller.account->chargeLogs.end() ? Json::array() : logs->second}}}});
        });

    add("/api/building/increaseBalance", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t buildingId = chargedBuildingId(request);
            Json& building = settingsOwnersBuilding(data_, caller, buildingId);
            // value() throws on JSON that is not an object, so the body's kind is tested first.
            // Any other body, or a missing "amount", becomes null and fails the integer test
            // below.
            const Json amountValue = request.jsonBody().is_object()
                                         ? request.jsonBody().value("amount", Json())
                                         : Json();
            // A text "5" or a fraction 5.0 is no JSON integer and is refused. Zero and negative
            // amounts are refused too, so a charge cannot move money back into the wallet.
            if (!amountValue.is_number_integer() || amountValue.get<std::int64_t>() <= 0)
                return ApiReply::invalid("amount", "The amount must be a positive integer.");
            const std::int64_t amount = amountValue.get<std::int64_t>();
            Json& user = caller.account->user;
            const std::int64_t wallet = user.value("walletAmount", std::int64_t(0));
            // The whole wallet may be spent: 500 from a wallet of 500 passes and leaves 0. This is
            // the last check before the first write, so a refused charge leaves wallet, balance
            // and log as they were.
            if (amount > wallet)
                return ApiReply::json({{"msg", "error"}, {"message", "موجودی کیف پول کافی نیست"}});
            // For example, a wallet of 500 and a balance of 20 become 200 and 320 after a charge
            // of 300.
            user["walletAmount"] = wallet - amount;
            const std::int64_t balance = building.value("balance", std::int64_t(0)) + amount;
            building["balance"] = balance;
            Json& logs = caller.account->chargeLogs[buildingId];
            // operator[] has just created a null entry if this is the building's first charge; it
            // must become a list before the insert.
            if (!logs.is_array()) logs = Json::array();
            // Inserted at the front, so the log that getBalance hands out runs from the newest
            // charge to the oldest.
            logs.insert(logs.begin(), Json{{"type", "increase"},
                                           {"amount", amount},
                                           {"created_at", serverTime("yyyy-MM-dd'T'HH:mm:ss")}});
            return ApiReply::json({{"msg", "ok"}, {"balance", balance}});
        });
}

} // namespace halvoro::fakeapi
