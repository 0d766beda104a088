#pragma once

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// A lux meter's light level is above or below a threshold. Code 12.
class LuxCondition final : public SmartScenarioCondition, public KSTimeCondition {
public:
    LuxCondition() : SmartScenarioCondition(12) {}
    // Reads "biggerThan", a boolean (absent or null: true), and "lux" and "id", integers (absent or
    // null: 0); "type" and "ksTime" are the factory's. Throws json::JsonReadError.
    static std::unique_ptr<LuxCondition> fromJson(const Json& json);

    // More than `lux`; false: less than.
    bool biggerThan = true;
    // The threshold, 0 to 100 as the editor offers it.
    std::int64_t lux = 0;
    // The watched meter; 0 before one is chosen.
    std::int64_t id = 0;

    void writeMembers(JsonWriter& out) const override;
    // The brightness of the meter ("Unknown" for an id the building has no item of) more or less
    // than the threshold in percent, and the not-changed-within text.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "LuxMeterIcon"; }
};

} // namespace halvoro
