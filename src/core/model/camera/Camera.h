#pragma once

#include "core/support/Json.h"

#include <QHostAddress>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class CameraRegion;
class CameraType;
struct SessionContext;

// An IP camera of a building.
class Camera {
public:
    std::int64_t id = 0;
    std::string name;
    std::int64_t cameraTypeId = 0;
    std::int64_t buildingId = 0;
    std::string username;
    std::string password;
    // Null when absent or unparsable.
    QHostAddress ip;
    std::int64_t port = 0;
    // The session it was read for (set by its building's `attach`); null outside one.
    const SessionContext* context = nullptr;

    static std::unique_ptr<Camera> fromJson(const Json& json);
    // An absent address is written as "".
    Json toJson() const;

    // The signed-in account's camera type with this camera's type id, looked up once. Throws
    // std::runtime_error when the catalogue lacks it.
    const CameraType& getCameraType();
    // The links of this camera to regions the user may see, in the building's order; looked up
    // again while empty. Throws std::runtime_error for a link to a region the building lacks.
    const std::vector<std::shared_ptr<CameraRegion>>& getCameraRegions(const Building& building);
    // Has the links looked up again, after the building's link list changed.
    void forgetCameraRegions() { cameraRegions_.clear(); }

private:
    std::shared_ptr<const CameraType> cameraType_;
    std::vector<std::shared_ptr<CameraRegion>> cameraRegions_;
};

} // namespace halvoro
