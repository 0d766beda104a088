#pragma once

namespace halvoro {

// The building features whose use `Building::checkAccess` decides; some guard items too
// (`Item::guardingAccess`).
enum class AccessTypes {
    Scenario,
    SmartScenario,
    Security,
    Camera,
    LandscapePlan,
    Guest,
    Log,
    Internet,
    Sms,
    Settings,
    Remote,
    Music,
};

} // namespace halvoro
