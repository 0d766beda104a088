/*
 * Maps a camera-region link to and from JSON through one key table, and turns its region id into
 * the region itself when first asked.
 */
#include "core/model/camera/CameraRegion.h"

#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/support/JsonFields.h"

#include <stdexcept>

namespace halvoro {

namespace {

constexpr json::Field<CameraRegion> cameraRegionFields[] = {
    json::field<&CameraRegion::id>("id", json::required),
    json::field<&CameraRegion::cameraId>("camera_id"),
    json::field<&CameraRegion::regionId>("region_id"),
    json::field<&CameraRegion::camParam1>("cam_param_1"),
    json::field<&CameraRegion::camParam2>("cam_param_2"),
};

} // namespace

std::unique_ptr<CameraRegion> CameraRegion::fromJson(const Json& json) {
    auto link = std::make_unique<CameraRegion>();
    json::read(json, *link, cameraRegionFields);
    return link;
}

Json CameraRegion::toJson() const {
    return json::toJson(*this, cameraRegionFields);
}

// Once found, the region is kept and co-owned by the link, so later calls ignore both the
// `building` argument and a changed `regionId`. A failed search leaves `region_` null, and the
// next call searches again.
const std::shared_ptr<Region>& CameraRegion::getRegion(const Building& building) {
    if (!region_) {
        region_ = building.findRegion(regionId);
        if (!region_) throw std::runtime_error("no region " + std::to_string(regionId));
    }
    return region_;
}

} // namespace halvoro
