// A building's floors and regions as its administrator edits them, items moved between
// regions, and the floors' plan pictures.
#include "AccountStore.h"
#include "ApiData.h"
#include "ApiRoutes.h"

#include <QString>

#include <algorithm>

namespace halvoro::fakeapi {
namespace {

// Replaces a missing or wrongly typed value with an empty array in the building itself, so callers
// can search or append without checking, and even a lookup may leave an empty list behind.
Json& listOf(Json& building, const char* key) {
    Json& list = building[key];
    if (!list.is_array()) list = Json::array();
    return list;
}

// Skips entries that are no objects or have another id, and gives null when none fits. The pointer
// leads into `list`, so writing through it changes the building; it must not be used after the
// list grows or shrinks.
Json* entryWithId(Json& list, std::int64_t id) {
    for (Json& entry : list)
        if (entry.is_object() && entry.value("id", Json()) == id) return &entry;
    return nullptr;
}

// A fraction of the plan, as the server validates it.
double requiredFraction(const ApiRequest& request, const char* name) {
    bool ok = false;
    const double value = QString::fromStdString(required(request, name)).toDouble(&ok);
    if (!ok)
        throw Refusal(ApiReply::invalid(name, std::string("The ") + name + " must be a number."));
    return value;
}

// Starts at 0, so the first region of an empty list gets id 1. With ids 3 and 7 the next is 8;
// once 7 is removed, the next is 4.
std::int64_t largestId(const Json& list) {
    std::int64_t largest = 0;
    for (const Json& entry : list)
        if (entry.is_object() && entry.value("id", Json()).is_number_integer())
            largest = std::max(largest, entry["id"].get<std::int64_t>());
    return largest;
}

} // namespace

void ApiRoutes::addLayoutRoutes() {
    add("/api/building/floors/store", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            Json& building =
                callersBuilding(data_, caller, requiredInteger(request, "building_id"));
            Json* floor =
                entryWithId(listOf(building, "floors"), requiredInteger(request, "floor_id"));
            // This route only renames: an unknown floor is answered with "error" and not created.
            if (!floor) return ApiReply::json({{"msg", "error"}});
            (*floor)["name"] = required(request, "name");
            return ApiReply::ok();
        });

    add("/api/building/items/moveItem", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            Json& building =
                callersBuilding(data_, caller, requiredInteger(request, "building_id"));
            Json* item = entryWithId(listOf(building, "items"), requiredInteger(request, "id"));
            const std::int64_t regionId = requiredInteger(request, "region_id");
            // The target region must be in the same building as the item. The check comes before
            // the first write, so a bad id leaves the item where it was.
            if (!item || !entryWithId(listOf(building, "regions"), regionId))
                return ApiReply::json({{"msg", "error"}});
            (*item)["name"] = required(request, "name");
            (*item)["region_id"] = regionId;
            (*item)["log"] = required(request, "log") == "1";
            return ApiReply::ok();
        });

    // With "id" the region is edited; without it, one is made on "floor_id" and answered.
    add("/api/building/regions/store", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            Json& building =
                callersBuilding(data_, caller, requiredInteger(request, "building_id"));
            Json& regions = listOf(building, "regions");
            // Name and position are read before the branch, so editing needs them as much as
            // making a region does.
            const std::string name = required(request, "name");
            const double x = requiredFraction(request, "x");
            const double y = requiredFraction(request, "y");
            // The mere presence of "id" selects editing, which leaves "floor_id" unread: a region
            // stays on its floor.
            if (request.param("id")) {
                Json* region = entryWithId(regions, requiredInteger(request, "id"));
                if (!region) return ApiReply::json({{"msg", "error"}});
                (*region)["name"] = name;
                (*region)["x"] = x;
                (*region)["y"] = y;
                return ApiReply::ok();
            }
            // Needed only for a new region, whose floor must already exist in this building.
            const std::int64_t floorId = requiredInteger(request, "floor_id");
            if (!entryWithId(listOf(building, "floors"), floorId))
                return ApiReply::json({{"msg", "error"}});
            Json region = {{"id", largestId(regions) + 1},
                           {"floor_id", floorId},
                           {"name", name},
                           {"x", x},
                           {"y", y}};
            // Stored as a copy, since the same record is sent back to tell the client its new id.
            regions.push_back(region);
            return ApiReply::json({{"msg", "ok"}, {"region", region}});
        });

    // A region that still holds items stays: "exists".
    add("/api/building/regions/destroy", Access::user,
        [](const ApiRequest& request, const Caller& caller) {
            const std::int64_t id = requiredInteger(request, "id");
            // This handler reads the account directly, so a caller without one must be turned away
            // before the next line.
            if (!caller.account) return ApiReply::json({{"msg", "error"}});
            Json& buildings = caller.account->user["buildings"];
            if (buildings.is_array())
                for (Json& building : buildings) {
                    Json& regions = listOf(building, "regions");
                    // The request names no building, so each of the account's buildings is tried
                    // in turn, and the first that has the region settles the answer.
                    if (!entryWithId(regions, id)) continue;
                    const Json& items = listOf(building, "items");
                    // Looks for items before erasing, since removing the region would leave their
                    // "region_id" pointing at nothing.
                    if (std::any_of(items.begin(), items.end(), [id](const Json& item) {
                            return item.is_object() && item.value("region_id", Json()) == id;
                        }))
                        return ApiReply::json({{"msg", "exists"}});
                    regions.erase(std::remove_if(regions.begin(), regions.end(),
                                                 [id](const Json& region) {
                                                     return region.value("id", Json()) == id;
                                                 }),
                                  regions.end());
                    return ApiReply::ok();
                }
            // Reached when no building has the region or the account has no list of buildings.
            return ApiReply::json({{"msg", "error"}});
        });

    // ".../displayImage/<floor id>/<file name>".
    add("api/building/floors/displayImage", Access::userOrGuest,
        [this](const ApiRequest& request, const Caller&) {
            // Exactly two segments are needed before the second is read. The file name alone picks
            // the picture; the floor id is not compared with anything.
            if (request.extraSegments.size() != 2) return ApiReply::notFound();
            const auto picture = data_.floorImage(request.extraSegments[1]);
            return picture ? ApiReply::bytes(*picture, "image/png") : ApiReply::notFound();
        });
}

} // namespace halvoro::fakeapi
