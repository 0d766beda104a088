/*
 * Converts a camera to and from JSON key by key, and resolves its catalogue type and its region
 * links on first use. Both results are kept in the camera: the type stays once found, while the
 * links stay until `forgetCameraRegions` clears them.
 */
#include "core/model/camera/Camera.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/camera/CameraRegion.h"
#include "core/model/catalogue/CameraType.h"
#include "core/model/layout/Region.h"
#include "core/model/session/SessionContext.h"
#include "core/support/JsonRead.h"

#include <stdexcept>

namespace halvoro {

namespace {
// A missing key, a value that is no string and a text Qt cannot parse all leave the address null
// instead of failing the read.
QHostAddress readAddress(const Json& json) {
    const Json* value = json::find(json, "ip");
    QHostAddress address;
    if (value && value->is_string()) address.setAddress(QString::fromStdString(*value));
    return address;
}
} // namespace

std::unique_ptr<Camera> Camera::fromJson(const Json& json) {
    auto camera = std::make_unique<Camera>();
    camera->id = json::integer(json, "id");
    camera->name = json::text(json, "name");
    camera->cameraTypeId = json::integer(json, "camera_type_id");
    camera->buildingId = json::integer(json, "building_id");
    camera->username = json::text(json, "username");
    camera->password = json::text(json, "password");
    camera->ip = readAddress(json);
    camera->port = json::integer(json, "port");
    return camera;
}

Json Camera::toJson() const {
    return Json{{"id", id},
                {"name", name},
                {"camera_type_id", cameraTypeId},
                {"building_id", buildingId},
                {"username", username},
                {"password", password},
                {"ip", ip.isNull() ? std::string() : ip.toString().toStdString()},
                {"port", port}};
}

// Without a session or a signed-in user this throws just as for an unknown type id. A failed
// lookup is not remembered, so a later call tries again.
const CameraType& Camera::getCameraType() {
    if (!cameraType_) {
        const User* user = context ? context->user() : nullptr;
        cameraType_ = user ? user->findCameraType(cameraTypeId) : nullptr;
        if (!cameraType_)
            throw std::runtime_error("no camera type " + std::to_string(cameraTypeId));
    }
    return *cameraType_;
}

const std::vector<std::shared_ptr<CameraRegion>>&
Camera::getCameraRegions(const Building& building) {
    if (cameraRegions_.empty()) {
        // The camera id is compared before `getRegion` runs, so another camera's link to a missing
        // region cannot throw here. `allowed` is read only while the list is built.
        for (const auto& link : building.cameraRegions)
            if (link && link->cameraId == id && link->getRegion(building)->allowed)
                cameraRegions_.push_back(link);
    }
    return cameraRegions_;
}

} // namespace halvoro
