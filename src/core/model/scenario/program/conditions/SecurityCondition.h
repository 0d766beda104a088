#pragma once

#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// An alarm panel is armed, disarmed or sounding its siren. Code 6.
class SecurityCondition final : public SmartScenarioCondition {
public:
    // The modes, by their number.
    static constexpr std::int64_t kArmed = 1;
    static constexpr std::int64_t kDisarmed = 2;
    static constexpr std::int64_t kSiren = 3;

    SecurityCondition() : SmartScenarioCondition(6) {}
    // Reads "id" and "mode", each a required integer; "type" is the factory's. Throws
    // json::JsonReadError.
    static std::unique_ptr<SecurityCondition> fromJson(const Json& json);

    // The watched panel; 0 before one is chosen.
    std::int64_t id = 0;
    // kArmed, kDisarmed or kSiren; any other value is kept as read and counts as the siren.
    std::int64_t mode = kArmed;

    void writeMembers(JsonWriter& out) const override;
    // The panel's name and what it has just done (a trigger) or is doing (a condition).
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "RedShield"; }
};

} // namespace halvoro
