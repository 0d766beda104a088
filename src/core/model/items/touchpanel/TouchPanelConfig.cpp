/*
 * Turns a panel's access settings from two JSON shapes, the stored one and the server's, into one
 * struct, and writes the stored shape back. Both readers start from a default config, which grants
 * nothing, and return it only when complete, so a throw leaves the caller no half-read object.
 * Names of scenario access pass through one table in both directions.
 */
#include "core/model/items/touchpanel/TouchPanelConfig.h"

#include "core/support/JsonRead.h"

#include <array>

namespace halvoro {
namespace {

struct AccessName {
    TouchPanelScenarioAccess access;
    const char* name;
    const char* title;
};

// Rows must follow the enum's declaration order, because `accessNameOf` uses the enum value as the
// index: ReadOnly is 2 and takes the third row. A value without a row makes `at` throw.
constexpr std::array<AccessName, 3> accessNames = {{
    {TouchPanelScenarioAccess::Enable, "Enable", "فعال"},
    {TouchPanelScenarioAccess::Disable, "Disable", "غیر فعال"},
    {TouchPanelScenarioAccess::ReadOnly, "ReadOnly", "فقط مشاهده"},
}};

const AccessName& accessNameOf(TouchPanelScenarioAccess access) {
    return accessNames.at(static_cast<std::size_t>(access));
}

// The access value named under `key`; Disable when the key is missing or names no value.
TouchPanelScenarioAccess accessNamed(const Json& object, std::string_view key) {
    const Json* name = json::find(object, key);
    // The match is exact and case-sensitive, so "readonly" ends as Disable.
    if (name && name->is_string())
        for (const AccessName& entry : accessNames)
            if (*name == entry.name) return entry.access;
    return TouchPanelScenarioAccess::Disable;
}

bool requiredBoolean(const Json& object, std::string_view key) {
    const Json* value = json::find(object, key);
    if (!value || !value->is_boolean()) json::wrongType(key, "a boolean");
    return value->get<bool>();
}

} // namespace

std::string touchPanelScenarioAccessName(TouchPanelScenarioAccess access) {
    return accessNameOf(access).name;
}

std::string touchPanelScenarioAccessTitle(TouchPanelScenarioAccess access) {
    return accessNameOf(access).title;
}

TouchPanelConfig TouchPanelConfig::fromJson(const Json& json) {
    TouchPanelConfig config;
    config.scenario = accessNamed(json, "scenario");
    config.security = requiredBoolean(json, "security");
    config.settings = requiredBoolean(json, "settings");
    config.sms = requiredBoolean(json, "sms");
    const Json* regions = json::find(json, "regions");
    if (!regions || !regions->is_array()) json::wrongType("regions", "a list");
    for (const Json& region : *regions) {
        // The number's JSON type counts, not its value: 3 passes, 3.0 is refused.
        if (!region.is_number_integer()) json::wrongType("regions", "a list of integers");
        config.regions.push_back(region.get<std::int64_t>());
    }
    return config;
}

TouchPanelConfig TouchPanelConfig::fromServer(const Json& options) {
    TouchPanelConfig config;
    // Without "touchPanel" the defaults stay, and the regions are still read.
    if (const Json* access = json::find(options, "touchPanel")) {
        if (!access->is_object()) json::wrongType("touchPanel", "an object");
        // The server's key is "scene" where the stored form has "scenario".
        config.scenario = accessNamed(*access, "scene");
        config.security = json::intFlag(*access, "security");
        config.settings = json::intFlag(*access, "settings");
        config.sms = json::intFlag(*access, "sms");
    }
    if (const Json* regions = json::optionalList(options, "regions"))
        for (const Json& region : *regions)
            config.regions.push_back(json::requiredInteger(region, "id"));
    return config;
}

// Keys and value types must match what `fromJson` demands, or a stored configuration no longer
// loads.
Json TouchPanelConfig::toJson() const {
    Json json = Json::object();
    json["scenario"] = touchPanelScenarioAccessName(scenario);
    json["security"] = security;
    json["settings"] = settings;
    json["sms"] = sms;
    json["regions"] = regions;
    return json;
}

void TouchPanelConfig::changeAccess(bool toggleSecurity, bool toggleSettings) {
    if (toggleSecurity) security = !security;
    if (toggleSettings) settings = !settings;
}

} // namespace halvoro
