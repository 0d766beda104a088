// A building's recording devices and their links to regions. Each change answers with the
// building's whole list it changed.
#include "ApiData.h"
#include "ApiRoutes.h"

namespace halvoro::fakeapi {
namespace {

// Returns a reference into the building record, so changes to the list are changes to the
// building. A missing key, or one that holds something else, is replaced by an empty list, which
// lets callers loop and append without a check.
Json& cameraList(Json& building, const char* key) {
    Json& list = building[key];
    if (!list.is_array()) list = Json::array();
    return list;
}

// One more than the highest id in the list: ids 1 and 4 give 5, an empty list gives 1. Gaps are
// not refilled, and a record without an id counts as 0.
std::int64_t cameraNextId(const Json& list) {
    std::int64_t next = 1;
    for (const Json& each : list)
        next = std::max(next, each.value("id", std::int64_t(0)) + 1);
    return next;
}

// The caller's building that holds the record `id` in its list `key`.
Json& cameraBuildingHolding(const Caller& caller, const char* key, std::int64_t id) {
    // Without an account there is nothing to search and the refusal below follows. The buildings
    // are searched in their stored order and the first that holds the id is taken.
    if (caller.account)
        for (Json& building : caller.account->user["buildings"])
            for (const Json& each : cameraList(building, key))
                if (each.value("id", std::int64_t(0)) == id) return building;
    // Throwing keeps the return type a plain reference: a caller that gets one has a building that
    // holds the record.
    throw Refusal(ApiReply::json({{"msg", "not found"}}));
}

// Copies the records to keep into a new list instead of erasing while looping. The reply is built
// after the list is replaced, so it shows the building without the record.
ApiReply cameraRemoved(Json& building, const char* key, std::int64_t id) {
    Json& list = cameraList(building, key);
    Json kept = Json::array();
    for (const Json& each : list)
        if (each.value("id", std::int64_t(0)) != id) kept.push_back(each);
    // `list` refers into the building, so this assignment is what stores the change.
    list = kept;
    return ApiReply::json({{"msg", "ok"}, {key, list}});
}

} // namespace

void ApiRoutes::addCameraRoutes() {
    add("/api/building/cameras/store", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            // All the fields are read before the building's list is touched, so a request refused
            // for a missing field adds no half-filled record.
            Json camera{{"camera_type_id", requiredInteger(request, "camera_type_id")}};
            const std::int64_t buildingId = requiredInteger(request, "building_id");
            for (const char* key : {"name", "ip", "username", "password"})
                camera[key] = required(request, key);
            // Kept as the number the devices' records carry.
            camera["port"] = requiredInteger(request, "port");
            Json& building = callersBuilding(data_, caller, buildingId);
            Json& list = cameraList(building, "cameras");
            // Numbered before it is appended, from the ids already in this building's list, which
            // keeps the new id distinct within that list.
            camera["id"] = cameraNextId(list);
            camera["building_id"] = buildingId;
            list.push_back(camera);
            return ApiReply::json({{"msg", "ok"}, {"cameras", list}});
        });

    add("/api/building/cameras/removeCamera", Access::user,
        [](const ApiRequest& request, const Caller& caller) {
            const std::int64_t id = requiredInteger(request, "id");
            // The search runs first and refuses an unknown id, so cameraRemoved is reached with a
            // building that holds the camera.
            return cameraRemoved(cameraBuildingHolding(caller, "cameras", id), "cameras", id);
        });

    add("/api/building/cameras/addCameraToRegion", Access::user,
        [](const ApiRequest& request, const Caller& caller) {
            const std::int64_t cameraId = requiredInteger(request, "camera_id");
            // The two parameters are optional; one that is not sent is stored as empty text, so a
            // link record has both keys either way.
            Json link{{"camera_id", cameraId},
                      {"region_id", requiredInteger(request, "region_id")},
                      {"cam_param_1", request.param("cam_param_1").value_or(std::string())},
                      {"cam_param_2", request.param("cam_param_2").value_or(std::string())}};
            // The request names no building: the link goes into the building that holds the
            // camera, and an unknown camera is refused before anything is stored.
            Json& building = cameraBuildingHolding(caller, "cameras", cameraId);
            Json& list = cameraList(building, "cameraRegions");
            // Links are numbered within their own list, independently of the cameras' ids.
            link["id"] = cameraNextId(list);
            list.push_back(link);
            return ApiReply::json({{"msg", "ok"}, {"cameraRegions", list}});
        });

    add("/api/building/cameras/removeCameraFromRegion", Access::user,
        [](const ApiRequest& request, const Caller& caller) {
            // This is the link's id, as numbered in "cameraRegions", not the camera's.
            const std::int64_t id = requiredInteger(request, "id");
            return cameraRemoved(cameraBuildingHolding(caller, "cameraRegions", id),
                                 "cameraRegions", id);
        });
}

} // namespace halvoro::fakeapi
