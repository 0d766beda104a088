// A building's users, its remote list and its file storage.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "core/support/JsonCodec.h"

#include <algorithm>

namespace halvoro::fakeapi {
namespace {

// Access rights arrive as texts; the record keeps numbers and flags as numbers.
Json recordValue(const std::string& text) {
    // "true" becomes 1, "12" becomes 12, and "1.5" or "abc" stays text. User ids pass through here
    // too, so that "7" from a request equals a stored 7.
    if (text == "true") return 1;
    if (text == "false") return 0;
    if (const auto number = parseInteger(text)) return *number;
    return text;
}

Json& usersOf(Json& building) {
    // Gives the building's own list, so changes to it persist. A missing or non-array "users" is
    // replaced by an empty list, even when the caller only reads.
    Json& users = building["users"];
    if (!users.is_array()) users = Json::array();
    return users;
}

// The parameters of an added user that are not its access rights.
constexpr std::string_view kNotRights[] = {"id",   "user_id", "mobile", "name", "guest_name",
                                           "role", "regions", "code",   "guest"};

// The guest right is the administrator's list of building users who hold it, not a field of
// the user's entry (whose "guest" says whether it is a guest).
void grantGuestRight(Json& account, const Json& buildingUserId, bool granted) {
    Json& holders = account["buildingUserGuestAccess"];
    if (!holders.is_array()) holders = Json::array();
    // Removing the id before adding it keeps it in the list once however often the right is
    // granted, and makes withdrawing a right that was not held harmless.
    holders.erase(std::remove(holders.begin(), holders.end(), buildingUserId), holders.end());
    if (granted) holders.push_back(buildingUserId);
}

bool isGuestEntry(const Json& entry) {
    // The role is fetched as Json, so a null or a number simply compares unequal instead of
    // failing to convert to text.
    return entry.value("role", Json("")) == "guest";
}

bool isAdminEntry(const Json& building, const Json& entry) {
    // An administrator is flagged as such or is the user the building belongs to by "user_id". The
    // two defaults differ, null against -1, so an entry and a building that both lack their id do
    // not match.
    return entry.value("isAdmin", Json(false)) == true ||
           entry.value("id", Json()) == building.value("user_id", Json(-1));
}

// Callers add 1 to get the next free number: ids 3 and 7 give 7, so the next is 8; an empty list
// gives 0, so the first is 1.
std::int64_t largest(const Json& users, const char* key) {
    std::int64_t largest = 0;
    for (const Json& entry : users)
        if (entry.is_object() && entry.value(key, Json()).is_number_integer())
            largest = std::max(largest, entry[key].get<std::int64_t>());
    return largest;
}

const FormPart* firstFile(const ApiRequest& request, const char* field) {
    const auto files = request.files();
    // `field` serves the refusal's text only; the first file part is taken whatever its name. The
    // result points into the request, not into the local list, so it outlasts this function.
    if (files.empty())
        throw Refusal(ApiReply::invalid(field, std::string("The ") + field + " file is required."));
    return files.front();
}

} // namespace

void ApiRoutes::addBuildingRoutes() {
    add("/api/building/getUsers", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            Json& building = callersBuilding(data_, caller, requiredInteger(request, "id"));
            // Without "mode", or with another value, the reply lists the users who are not guests.
            const bool guests = request.param("mode") == "guest";
            Json reply = Json::object();
            Json users = Json::array();
            for (const Json& entry : usersOf(building)) {
                // Only the first administrator found goes under "admin"; further ones stay among
                // the users. A guest listing has no "admin" at all.
                if (guests != isGuestEntry(entry)) continue;
                if (!guests && !reply.contains("admin") && isAdminEntry(building, entry))
                    reply["admin"] = entry;
                else
                    users.push_back(entry);
            }
            reply["users"] = std::move(users);
            return ApiReply::json(reply);
        });

    // Adds a user, or changes the one that "user_id" names. "id" is the building here. The named
    // parameters may come in the query or the body, but the access rights at the end are read from
    // the query alone.
    add("/api/building/addUser", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            Json& building = callersBuilding(data_, caller, requiredInteger(request, "id"));
            Json& users = usersOf(building);
            const std::string mobile = required(request, "mobile");
            const bool guest = request.param("role") == "guest";
            const auto userId = request.param("user_id");
            Json* entry = nullptr;
            // With "user_id" the entry is found by id. Without it a member is found by mobile, but
            // a guest never is, so several guests may share one mobile.
            for (Json& existing : users) {
                const bool same = userId ? existing.value("id", Json()) == recordValue(*userId)
                                         : !guest && existing.value("mobile", Json()) == mobile;
                if (same) entry = &existing;
            }
            // A known mobile without "user_id" leaves the entry untouched; with "user_id" the call
            // goes on and updates it.
            if (entry && !userId) return ApiReply::json({{"msg", "existing"}});
            // A "user_id" that no entry has also leads here, and the new entry is then numbered as
            // any other, not by that parameter.
            if (!entry) {
                // A user added by number gets an account there, which then signs in as a
                // member of the building.
                const Account* account =
                    guest ? nullptr
                          : &data_.accounts.accountFor(mobile, request.param("name").value_or(""));
                // A member takes the id of its account, while a guest has no account and takes the
                // next number in this building. "building_user_id" is counted up for both.
                users.push_back({{"id", account ? account->user.value("id", Json(0))
                                                : Json(largest(users, "id") + 1)},
                                 {"building_user_id", largest(users, "building_user_id") + 1},
                                 {"mobile", mobile},
                                 {"isAdmin", false}});
                // Taken only after the insertion, since adding to the list may move its elements.
                entry = &users.back();
            }
            const std::string nameKey = guest ? "guest_name" : "name";
            // A parameter that was not sent leaves its field as it was, so an update may carry
            // only what changes.
            if (const auto name = request.param(nameKey)) (*entry)["name"] = *name;
            if (guest) (*entry)["role"] = "guest";
            if (const auto text = request.param("regions")) {
                // The text must be a JSON array: "[1,2]" is stored as a list, while "5" or broken
                // JSON is stored as null.
                Json regions = parseJsonOrDiscarded(*text);
                (*entry)["regions"] = regions.is_array() ? std::move(regions) : Json(nullptr);
            }
            // The right is kept on the calling account, which is set because the route admits
            // users only. Exactly "true" grants it, any other text withdraws it, and leaving the
            // parameter out changes nothing.
            if (const auto right = request.param("guest"))
                grantGuestRight(caller.account->user, (*entry)["building_user_id"],
                                *right == "true");
            // Every other parameter is an access right of the entry.
            for (const auto& [name, value] : request.query())
                if (std::find(std::begin(kNotRights), std::end(kNotRights), name) ==
                    std::end(kNotRights))
                    (*entry)[name] = recordValue(value);
            return ApiReply::ok();
        });

    add("/api/building/removeUser", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            Json& users =
                usersOf(callersBuilding(data_, caller, requiredInteger(request, "building_id")));
            const std::int64_t userId = requiredInteger(request, "user_id");
            // The size before tells whether anything was removed; when nothing was, the answer is
            // "error" in the message but still status 200.
            const auto before = users.size();
            users.erase(std::remove_if(users.begin(), users.end(),
                                       [userId](const Json& entry) {
                                           // An entry without an id yields null, which equals no
                                           // number, so it stays.
                                           return entry.value("id", Json()) == userId;
                                       }),
                        users.end());
            return users.size() < before ? ApiReply::ok() : ApiReply::json({{"msg", "error"}});
        });

    add("/api/remotes/getRemotesVersion", Access::userOrGuest,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t id = requiredInteger(request, "building_id");
            // Called for its check alone: it throws when the building is not the caller's, before
            // anything is read or stored. The routes below do the same.
            callersBuilding(data_, caller, id);
            // The body is a bare JSON number, 0 before the first upload.
            return ApiReply::json(data_.files.remotesVersion(id));
        });

    add("/api/remotes/downloadRemotes", Access::userOrGuest,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t id = requiredInteger(request, "building_id");
            callersBuilding(data_, caller, id);
            const auto list = data_.files.remotes(id);
            // Before the first upload there is no list to send, so this answers 404 where the
            // version route answers 0.
            return list ? ApiReply::bytes(*list) : ApiReply::notFound();
        });

    add("/api/remotes/uploadRemotes", Access::userOrGuest,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t id = requiredInteger(request, "building_id");
            callersBuilding(data_, caller, id);
            // A request without a file is refused here, before the version is raised.
            const FormPart* list = firstFile(request, "remotes");
            return ApiReply::json(
                {{"msg", "ok"}, {"version", data_.files.storeRemotes(id, list->bytes)}});
        });

    add("/api/building/apiStorage/saveFile", Access::userOrGuest,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t id = requiredInteger(request, "building_id");
            callersBuilding(data_, caller, id);
            const FormPart* file = firstFile(request, "file");
            // Without "history_file_count" a save leaves a single file in the folder. A count that
            // is empty or not an integer is refused.
            std::int64_t keep = 1;
            if (request.param("history_file_count"))
                keep = requiredInteger(request, "history_file_count");
            // The server names each stored file by its own time.
            const std::string folder = required(request, "folder_name");
            // The count is raised to at least 1 before the cast, because -1 as an unsigned size
            // would keep nearly everything. `freeName` runs first so that a save in the same
            // second does not replace the earlier file.
            data_.files.saveFile(
                id, folder,
                data_.files.freeName(id, folder, serverTime("yyyy-MM-dd-HH-mm-ss") + ".data"),
                file->bytes, std::size_t(std::max<std::int64_t>(keep, 1)));
            return ApiReply::ok();
        });

    add("/api/building/apiStorage/getFilesInDirectory", Access::userOrGuest,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t id = requiredInteger(request, "building_id");
            callersBuilding(data_, caller, id);
            // A folder nothing was saved in gives an empty list, not an error.
            return ApiReply::json(
                {{"ok", "ok"},
                 {"files", data_.files.fileNames(id, required(request, "folder_name"))}});
        });

    add("/api/building/apiStorage/downloadFile", Access::userOrGuest,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t id = requiredInteger(request, "building_id");
            callersBuilding(data_, caller, id);
            // Without "file_name" the empty name asks for the newest file in the folder.
            const auto file = data_.files.file(id, required(request, "folder_name"),
                                               request.param("file_name").value_or(""));
            return file ? ApiReply::bytes(*file) : ApiReply::notFound();
        });

    add("/api/building/apiStorage/deleteFile", Access::userOrGuest,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t id = requiredInteger(request, "building_id");
            callersBuilding(data_, caller, id);
            const std::string folder = required(request, "folder_name");
            if (!data_.files.deleteFile(id, folder, required(request, "file_name")))
                return ApiReply::notFound();
            // The names are read after the removal, so the answer lists what is left, newest
            // first.
            return ApiReply::json({{"msg", "ok"}, {"files", data_.files.fileNames(id, folder)}});
        });
}

} // namespace halvoro::fakeapi
