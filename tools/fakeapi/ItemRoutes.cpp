// Renaming a building's items and item groups.
#include "ApiData.h"
#include "ApiRoutes.h"

namespace halvoro::fakeapi {
namespace {

// Names the entry of `list` whose "id" is the request's; "error" when there is none.
ApiReply rename(Json& building, const char* list, const ApiRequest& request) {
    const std::int64_t id = requiredInteger(request, "id");
    const std::string name = required(request, "name");
    Json& entries = building[list];
    if (entries.is_array())
        for (Json& entry : entries)
            if (entry.is_object() && entry.value("id", Json()) == id) {
                entry["name"] = name;
                return ApiReply::ok();
            }
    return ApiReply::json({{"msg", "error"}});
}

} // namespace

void ApiRoutes::addItemRoutes() {
    add("/api/building/items/update", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            return rename(callersBuilding(data_, caller, requiredInteger(request, "building_id")),
                          "items", request);
        });
    add("/api/building/items/renameItemGroup", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            return rename(callersBuilding(data_, caller, requiredInteger(request, "building_id")),
                          "itemGroups", request);
        });
}

} // namespace halvoro::fakeapi
