#pragma once

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// A digital input is on or off. Code 9.
class InputCondition final : public SmartScenarioCondition, public KSTimeCondition {
public:
    InputCondition() : SmartScenarioCondition(9) {}
    // Reads "st", a required boolean, and "id", a required integer; "type" and "ksTime" are the
    // factory's. Throws json::JsonReadError.
    static std::unique_ptr<InputCondition> fromJson(const Json& json);

    // On.
    bool st = true;
    // The watched input; 0 before one is chosen.
    std::int64_t id = 0;

    void writeMembers(JsonWriter& out) const override;
    // Two blanks, the name of the building's item of that id, its state and the not-changed-within
    // text; "Unknown input" when there is no such item.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "Input"; }
};

} // namespace halvoro
