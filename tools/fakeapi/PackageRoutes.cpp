// The device staff's packages: a main board's details by uid, the sub-boards reserved for it and
// the default items of board variants. Only the maker's device staff ("employee_devices",
// "admin") are answered; a reservation keeps only the boards the maker knows.
#include "AccountStore.h"
#include "ApiData.h"
#include "ApiRoutes.h"

#include <algorithm>

namespace halvoro::fakeapi {
namespace {

// Stops a handler by throwing a 403 refusal, so it is called before any parameter is read. A
// caller without an account has an empty role and is refused too.
void requireDeviceStaff(const Caller& caller) {
    const std::string role = caller.account ? caller.account->user.value("role", "") : "";
    if (role != "employee_devices" && role != "admin")
        throw Refusal(ApiReply::json({{"message", "forbidden"}}, 403));
}

// Gives a pointer into `packages`, not a copy, so it holds only while the "devices" list is
// unchanged. The first board with the uid wins; a missing list and an unknown uid both give null.
const Json* packageBoard(const Json& packages, const std::string& uid) {
    const auto devices = packages.find("devices");
    if (devices == packages.end() || !devices->is_array()) return nullptr;
    for (const Json& board : *devices)
        if (board.value("uid", "") == uid) return &board;
    return nullptr;
}

// The boards the maker knows among `uids`, as it records them, in the order given.
Json packageBoards(const Json& packages, const Json& uids) {
    // Unknown uids and entries that are not strings are dropped silently, while repeated ones
    // stay: "a", "x", "a" with only "a" known gives that board twice.
    Json boards = Json::array();
    for (const Json& uid : uids)
        if (uid.is_string())
            if (const Json* board = packageBoard(packages, uid.get<std::string>()))
                boards.push_back(*board);
    return boards;
}

// A parameter sent as a JSON value: its text read back.
Json packageJsonParam(const ApiRequest& request, std::string_view name) {
    // A missing parameter is refused by `required`, and text that does not parse is refused here.
    // The kind of value is not checked, so callers must cope with one that is not an array.
    const Json value = parseJsonOrDiscarded(required(request, name));
    if (value.is_discarded()) throw Refusal(ApiReply::invalid(std::string(name), "not JSON"));
    return value;
}

} // namespace

void ApiRoutes::addPackageRoutes() {
    add("/api/device/deviceReservationDetails", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            requireDeviceStaff(caller);
            const std::string uid = required(request, "uid");
            const Json* board = packageBoard(data_.packages, uid);
            if (!board) return ApiReply::json({{"msg", "not found"}});
            // JSON object keys are text, so version 12 is looked up as "12". A board with no
            // version is looked up as "0".
            const std::string version = std::to_string(board->value("version_id", 0));
            // Missing sections fall back to empty ones, so the reply has all three keys even for a
            // board with no sub-versions or reservations.
            const Json subVersions = data_.packages.value("subVersions", Json::object());
            const Json reservations = data_.packages.value("reservations", Json::object());
            return ApiReply::json(
                {{"device", *board},
                 {"subVersions", subVersions.value(version, Json::array())},
                 {"reservedDevices",
                  packageBoards(data_.packages, reservations.value(uid, Json::array()))}});
        });
    add("/api/device/deviceReservation", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            requireDeviceStaff(caller);
            const std::string uid = required(request, "uid");
            if (!packageBoard(data_.packages, uid))
                return ApiReply::json({{"msg", "not found"}}, 404);
            // These are copies of the board records, so the write to `data_.packages` below does
            // not touch them.
            const Json kept =
                packageBoards(data_.packages, packageJsonParam(request, "reservedDevices"));
            // Only the uids are stored, so deviceReservationDetails looks the boards up afresh and
            // shows their current records.
            Json uids = Json::array();
            for (const Json& board : kept)
                uids.push_back(board.at("uid"));
            // Replaces the earlier reservation as a whole; sending an empty list clears it.
            data_.packages["reservations"][uid] = uids;
            return ApiReply::json({{"reservedDevices", kept}});
        });
    add("/api/device/getVersionDefaultItemTypes", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            requireDeviceStaff(caller);
            const Json ids = packageJsonParam(request, "versionDefaultIds");
            Json entries = Json::array();
            // The comparison is between JSON values, so the number 3 does not match the text "3".
            // If the ids are not an array, nothing matches and the reply is an empty list.
            for (const Json& entry : data_.packages.value("versionDefaultItemTypes", Json::array()))
                if (ids.is_array() &&
                    std::find(ids.begin(), ids.end(), entry.value("version_default_id", Json())) !=
                        ids.end())
                    entries.push_back(entry);
            return ApiReply::json({{"versionDefaultItemType", entries}});
        });
}

} // namespace halvoro::fakeapi
