#pragma once

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// A power sensor sees its source connected or cut. Code 16.
class PowerSensorCondition final : public SmartScenarioCondition, public KSTimeCondition {
public:
    PowerSensorCondition() : SmartScenarioCondition(16) {}
    // Reads "id", an integer (absent or null: 0), and "st", a boolean (absent or null: true);
    // "type" and "ksTime" are the factory's. Throws json::JsonReadError.
    static std::unique_ptr<PowerSensorCondition> fromJson(const Json& json);

    // The watched sensor; 0 before one is chosen.
    std::int64_t id = 0;
    // Connected; false: cut.
    bool st = true;

    void writeMembers(JsonWriter& out) const override;
    // The sensor's name, connected or cut, and the not-changed-within text, in Persian in every
    // language; empty when the building has no item of that id.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "Power"; }
};

} // namespace halvoro
