#pragma once

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// A wall key is on or off. Code 5.
class KeyCondition final : public SmartScenarioCondition, public KSTimeCondition {
public:
    KeyCondition() : SmartScenarioCondition(5) {}
    // Reads "st", a required boolean, and "id", a required integer; "type" and "ksTime" are the
    // factory's. Throws json::JsonReadError.
    static std::unique_ptr<KeyCondition> fromJson(const Json& json);

    // On; unlike the item condition's, a boolean in the file too.
    bool st = true;
    // The watched key; 0 before one is chosen.
    std::int64_t id = 0;

    void writeMembers(JsonWriter& out) const override;
    // Two blanks, the name of the building's item of that id (of whatever kind), its state and
    // the not-changed-within text; "Unknown key" when there is no such item.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "Key"; }
};

} // namespace halvoro
