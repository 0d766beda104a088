// Renaming a building's items and item groups, and a stair light's installation.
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

// The catalogue's name of `item`'s kind in the account's user record; "" when it names none.
std::string stairRouteKindOf(const Json& user, const Json& item) {
    const Json typeId = item.value("item_type_id", Json());
    const Json& types = user.contains("itemTypes") ? user["itemTypes"] : Json::array();
    if (types.is_array())
        for (const Json& type : types)
            if (type.is_object() && type.value("id", Json()) == typeId &&
                type.value("name", Json()).is_string())
                return type["name"].get<std::string>();
    return {};
}

// The item `id` of the caller's buildings whose kind is `kind`, and its building; refused as
// the server refuses an unknown id.
std::pair<Json*, Json*> stairRouteItem(const Caller& caller, std::int64_t id,
                                       std::string_view kind) {
    Json& user = caller.account->user;
    if (user.contains("buildings") && user["buildings"].is_array())
        for (Json& building : user["buildings"])
            if (building.is_object() && building.contains("items") && building["items"].is_array())
                for (Json& item : building["items"])
                    if (item.is_object() && item.value("id", Json()) == id &&
                        stairRouteKindOf(user, item) == kind)
                        return {&building, &item};
    throw Refusal(ApiReply::invalid("id", "The selected item is invalid."));
}

// The body's sensor `field`: the id of a range meter, presence sensor or input of `building`.
std::int64_t stairRouteSensor(const ApiRequest& request, const Json& user, const Json& building,
                              const char* field) {
    const std::int64_t id = requiredInteger(request, field);
    for (const Json& item : building["items"])
        if (item.is_object() && item.value("id", Json()) == id) {
            const std::string kind = stairRouteKindOf(user, item);
            if (kind == "rangeMeter" || kind == "pirSensor" || kind == "input") return id;
        }
    throw Refusal(ApiReply::invalid(field, std::string("The selected ") + field +
                                               " is not a sensor of the building."));
}

// A stair light's installation as the configuration dialog sends it, at the light's id: the two
// sensors, the type, the number of steps and the first output, each a text. The server keeps
// what it writes itself ("color_sequence", "devices") and stores the numbers as integers.
ApiReply editStair(const ApiRequest& request, const Caller& caller) {
    const auto id =
        request.extraSegments.size() == 1 ? parseInteger(request.extraSegments[0]) : std::nullopt;
    if (!id) return ApiReply::notFound();
    const auto [building, stair] = stairRouteItem(caller, *id, "stair");
    const Json& user = caller.account->user;
    const std::int64_t start = stairRouteSensor(request, user, *building, "start_sensor_id");
    const std::int64_t end = stairRouteSensor(request, user, *building, "end_sensor_id");
    const std::string type = required(request, "type");
    if (type != "rgb" && type != "dim" && type != "relay" && type != "single")
        throw Refusal(ApiReply::invalid("type", "The selected type is invalid."));
    const std::int64_t count = requiredInteger(request, "stair_count");
    const std::int64_t first = requiredInteger(request, "start_on");
    if (count < 1)
        throw Refusal(ApiReply::invalid("stair_count", "The stair count must be at least 1."));
    if (first < 1) throw Refusal(ApiReply::invalid("start_on", "The start on must be at least 1."));
    Json& options = (*stair)["options"];
    if (!options.is_object()) options = Json::object();
    options["start_sensor_id"] = start;
    options["end_sensor_id"] = end;
    options["type"] = type;
    options["stair_count"] = count;
    options["start_on"] = first;
    return ApiReply::ok();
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
    add("/api/building/items/stair/update", Access::user, editStair);
}

} // namespace halvoro::fakeapi
