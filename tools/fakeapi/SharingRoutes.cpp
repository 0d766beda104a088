// Items shared from one building into another: the confirmation code sent to the source
// building's owner, the move of the items into the receiving building, a share removed.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "core/support/JsonCodec.h"

#include <algorithm>

namespace halvoro::fakeapi {
namespace {

// The id the client appends to the endpoint's path.
std::int64_t pathId(const ApiRequest& request) {
    const auto id =
        request.extraSegments.size() == 1 ? parseInteger(request.extraSegments[0]) : std::nullopt;
    if (!id) throw Refusal(ApiReply::notFound());
    return *id;
}

// The element of `list` (a building's list member) whose "id" is `id`; null when none.
const Json* sharingEntryWithId(const Json& building, const char* list, std::int64_t id) {
    const auto found = building.find(list);
    if (found == building.end() || !found->is_array()) return nullptr;
    for (const Json& entry : *found)
        if (entry.is_object() && entry.value("id", Json()) == id) return &entry;
    return nullptr;
}

// A share record of the item `item` of `source`, shown as `name` in region `regionId` of the
// receiving building `destination`; both buildings list it.
Json newShareRecord(std::int64_t id, const Json& item, const Json& source, std::int64_t destination,
                    std::int64_t regionId, const std::string& name) {
    return {{"id", id},
            {"item_id", item.value("id", Json())},
            {"building_id", source.value("id", Json())},
            {"dest_building_id", destination},
            {"dest_region_id", regionId},
            {"item_type_id", item.value("item_type_id", std::int64_t(0))},
            {"device_id", item.value("device_id", std::int64_t(0))},
            {"item_on", item.value("on", std::int64_t(0))},
            {"src_building_name", source.value("name", std::string())},
            {"name", name}};
}

// One more than the largest id of any share record (1 for the first).
std::int64_t nextShareRecordId(AccountStore& accounts) {
    std::int64_t largest = 0;
    for (Json* building : accounts.allBuildings())
        for (const char* list : {"sharedItems", "sharedOutItems"})
            if (const auto found = building->find(list);
                found != building->end() && found->is_array())
                for (const Json& entry : *found)
                    if (entry.is_object())
                        largest = std::max(largest, entry.value("id", std::int64_t(0)));
    return largest + 1;
}

void appendShareRecord(Json& building, const char* list, Json record) {
    if (!building[list].is_array()) building[list] = Json::array();
    building[list].push_back(std::move(record));
}

// Whether the caller owns or is a member of the building.
bool callerReaches(ApiData& data, const Caller& caller, std::int64_t buildingId) {
    try {
        callersBuilding(data, caller, buildingId);
        return true;
    } catch (const Refusal&) {
        return false;
    }
}

} // namespace

void ApiRoutes::addSharingRoutes() {
    // The code goes to the owner of the source building, as a sign-in code goes to its number.
    add("/api/building/items/shareItems/shareItemVerifyCode", Access::user,
        [this](const ApiRequest& request, const Caller&) {
            const std::int64_t source = pathId(request);
            Account* owner = data_.accounts.findBuilding(source).first;
            if (!owner)
                return ApiReply::invalid("building_id", "The selected building is invalid.");
            const std::string code = data_.accounts.sendCode(owner->mobile);
            data_.shareCodes[source] = code;
            data_.announce("code " + owner->mobile + " " + code);
            return ApiReply::ok();
        });

    add("/api/building/items/shareItems/shareItemConfirmation", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t sourceId = pathId(request);
            const Json& body = request.jsonBody();
            const auto member = [&body](const char* key) {
                return body.is_object() && body.contains(key) ? body[key] : Json();
            };
            const Json list = member("shared_list");
            const Json destination = member("dest_building_id");
            const Json code = member("code");
            if (!list.is_array())
                return ApiReply::invalid("shared_list", "The shared list is required.");
            if (!destination.is_number_integer())
                return ApiReply::invalid("dest_building_id", "The building is required.");
            if (!code.is_string() || code.get<std::string>().empty())
                return ApiReply::invalid("code", "The code is required.");
            Json* source = data_.accounts.findBuilding(sourceId).second;
            if (!source)
                return ApiReply::invalid("building_id", "The selected building is invalid.");
            const std::int64_t destinationId = destination.get<std::int64_t>();
            Json& receiving = callersBuilding(data_, caller, destinationId);
            const auto sent = data_.shareCodes.find(sourceId);
            if (sent == data_.shareCodes.end() || sent->second != code.get<std::string>())
                return ApiReply::json({{"msg", "wrong code"}});
            data_.shareCodes.erase(sent);
            // Each entry naming an item of the source building and a region of the receiving
            // one becomes a share record; the rest are not moved and not counted.
            std::int64_t moved = 0;
            for (const Json& entry : list) {
                if (!entry.is_object()) continue;
                const Json* item =
                    sharingEntryWithId(*source, "items", entry.value("item_id", std::int64_t(-1)));
                const auto regionId =
                    parseInteger(entry.value("dest_region_id", Json("")).is_string()
                                     ? entry["dest_region_id"].get<std::string>()
                                     : std::string());
                if (!item || !regionId || !sharingEntryWithId(receiving, "regions", *regionId))
                    continue;
                const Json record =
                    newShareRecord(nextShareRecordId(data_.accounts), *item, *source, destinationId,
                                   *regionId, entry.value("name", std::string()));
                appendShareRecord(receiving, "sharedItems", record);
                appendShareRecord(*source, "sharedOutItems", record);
                ++moved;
            }
            return ApiReply::json({{"totalRows", moved}});
        });

    // Either building's members may end a share; the record leaves both lists.
    add("/api/building/items/shareItems/destroy", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t id = pathId(request);
            std::vector<std::pair<Json*, const char*>> holders;
            bool allowed = false;
            for (Json* building : data_.accounts.allBuildings())
                for (const char* list : {"sharedItems", "sharedOutItems"})
                    if (sharingEntryWithId(*building, list, id)) {
                        holders.emplace_back(building, list);
                        allowed = allowed || callerReaches(data_, caller,
                                                           building->value("id", std::int64_t(0)));
                    }
            if (holders.empty()) return ApiReply::json({{"msg", "not found"}}, 404);
            if (!allowed) return ApiReply::json({{"msg", "access denied"}}, 403);
            for (const auto& [building, list] : holders) {
                Json& entries = (*building)[list];
                entries.erase(std::remove_if(entries.begin(), entries.end(),
                                             [id](const Json& entry) {
                                                 return entry.is_object() &&
                                                        entry.value("id", Json()) == id;
                                             }),
                              entries.end());
            }
            return ApiReply::bytes("ok", "text/plain");
        });
}

} // namespace halvoro::fakeapi
