#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <string>

namespace halvoro {

// One network of a board's Wi-Fi scan.
struct WifiItem {
    bool isSecure = false;
    std::string ssid;
    std::int64_t signal = 0;

    // All three keys are required with their kinds; throws json::JsonReadError otherwise.
    static WifiItem fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
