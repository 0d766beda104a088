#pragma once

#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// A fire detector senses fire. Code 14.
class FireDetectorCondition final : public SmartScenarioCondition {
public:
    FireDetectorCondition() : SmartScenarioCondition(14) {}
    // Reads "id", an integer (absent or null: 0); "type" is the factory's. Throws
    // json::JsonReadError.
    static std::unique_ptr<FireDetectorCondition> fromJson(const Json& json);

    // The watched detector; 0 before one is chosen.
    std::int64_t id = 0;

    void writeMembers(JsonWriter& out) const override;
    // Fire detected in the detector's name, in Persian in every language; "Unknown item" when
    // the building has no item of that id.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "FireDetector"; }
};

} // namespace halvoro
