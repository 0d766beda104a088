#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvoro {

// A wall panel's access to scenarios.
enum class TouchPanelScenarioAccess { Enable, Disable, ReadOnly };

// The JSON name of the value ("Enable", "Disable", "ReadOnly").
std::string touchPanelScenarioAccessName(TouchPanelScenarioAccess access);
// The Persian title the access page shows.
std::string touchPanelScenarioAccessTitle(TouchPanelScenarioAccess access);

// What a wall touch panel may show. Kept by the panel item and, as "tpConfig", by the user
// record and the panel database.
struct TouchPanelConfig {
    TouchPanelScenarioAccess scenario = TouchPanelScenarioAccess::Disable;
    bool security = false;
    bool settings = false;
    bool sms = false;
    // Ids of the regions the panel shows.
    std::vector<std::int64_t> regions;

    // The stored form: "scenario" by name (missing or unknown gives Disable); "security",
    // "settings", "sms" must be booleans and "regions" a list of integers, else throws
    // json::JsonReadError.
    static TouchPanelConfig fromJson(const Json& json);
    // The server's form inside the panel item's options: "touchPanel" {"scene", "security",
    // "settings", "sms"} with flags true exactly when 1, and "regions" [{"id"}]. Throws
    // json::JsonReadError for a shape it cannot read.
    static TouchPanelConfig fromServer(const Json& options);
    Json toJson() const;

    // Each flag passed as true inverts that field.
    void changeAccess(bool toggleSecurity, bool toggleSettings);
};

} // namespace halvoro
