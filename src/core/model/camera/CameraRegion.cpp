#include "core/model/camera/CameraRegion.h"

#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/support/JsonRead.h"

#include <stdexcept>

namespace halvoro {

std::unique_ptr<CameraRegion> CameraRegion::fromJson(const Json& json) {
    auto link = std::make_unique<CameraRegion>();
    link->id = json::requiredInteger(json, "id");
    link->cameraId = json::integer(json, "camera_id");
    link->regionId = json::integer(json, "region_id");
    link->camParam1 = json::text(json, "cam_param_1");
    link->camParam2 = json::text(json, "cam_param_2");
    return link;
}

Json CameraRegion::toJson() const {
    return Json{{"id", id},
                {"camera_id", cameraId},
                {"region_id", regionId},
                {"cam_param_1", camParam1},
                {"cam_param_2", camParam2}};
}

const std::shared_ptr<Region>& CameraRegion::getRegion(const Building& building) {
    if (!region_) {
        region_ = building.findRegion(regionId);
        if (!region_) throw std::runtime_error("no region " + std::to_string(regionId));
    }
    return region_;
}

} // namespace halvoro
