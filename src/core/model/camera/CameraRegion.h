#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <string>

namespace halvoro {

class Building;
class Region;

// The link of a camera to a region, with two parameters whose labels the camera type gives.
class CameraRegion {
public:
    std::int64_t id = 0;
    std::int64_t cameraId = 0;
    std::int64_t regionId = 0;
    std::string camParam1;
    std::string camParam2;

    // "id" is required; throws json::JsonReadError.
    static std::unique_ptr<CameraRegion> fromJson(const Json& json);
    Json toJson() const;

    // The building's region with this link's region id, looked up once. Throws
    // std::runtime_error when the building lacks it.
    const std::shared_ptr<Region>& getRegion(const Building& building);

private:
    std::shared_ptr<Region> region_;
};

} // namespace halvoro
