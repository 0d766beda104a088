#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <string>

namespace halvoro {

// One camera kind of the server's catalogue.
class CameraType {
public:
    std::int64_t id = 0;
    std::string name;
    // "NVR" or "DVR" for recorders.
    std::string type;
    std::string urlPatternSd;
    std::string urlPatternHd;
    // Labels of a camera-region link's two parameters.
    std::string titleParam1;
    std::string titleParam2;

    // "id" is required; throws json::JsonReadError.
    static std::unique_ptr<CameraType> fromJson(const Json& json);
    Json toJson() const;

    bool isNVR() const { return type == "NVR"; }
    bool isDVR() const { return type == "DVR"; }
};

} // namespace halvoro
