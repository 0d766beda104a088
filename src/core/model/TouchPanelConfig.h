#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <vector>

namespace halvoro {

enum class TouchPanelScenarioAccess { Enable, Disable, ReadOnly };

// What a wall touch panel running an account may show.
class TouchPanelConfig {
public:
    TouchPanelScenarioAccess scenario = TouchPanelScenarioAccess::Disable;
    bool security = false;
    bool settings = false;
    bool sms = false;
    // The regions the panel shows.
    std::vector<std::int64_t> regions;

    // "security", "settings", "sms" and "regions" are required; an unknown "scenario" name
    // gives Disable. Throws json::JsonReadError.
    static TouchPanelConfig fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
