#pragma once

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// A gas sensor's air quality reaches, or is at, a level. Code 17.
class GasSensorCondition final : public SmartScenarioCondition, public KSTimeCondition {
public:
    // The levels' names by their number, in Persian in every language: excellent, acceptable,
    // bad, dangerous, very dangerous.
    static constexpr std::array<std::string_view, 5> qualityLevels = {"عالی", "قابل قبول", "بد",
                                                                      "خطرناک", "خیلی خطرناک"};

    GasSensorCondition() : SmartScenarioCondition(17) {}
    // Reads "id" and "st", integers (absent or null: 0), the level kept as read; "type" and
    // "ksTime" are the factory's. Throws json::JsonReadError.
    static std::unique_ptr<GasSensorCondition> fromJson(const Json& json);

    // The watched sensor; 0 before one is chosen.
    std::int64_t id = 0;
    // The air-quality level, 0 to 4 (qualityLevels); any other value counts as 0, also in the
    // file.
    std::int64_t st = 0;

    // The level's name.
    std::string_view qualityLabel() const;
    // The name of the building's item of that id, followed by its gas in parentheses when it is
    // a gas sensor whose name does not already say it ("Kitchen (CO2)"); none when the building
    // has no such item.
    std::optional<std::string> sensorLabel(const Building& building) const;

    void writeMembers(JsonWriter& out) const override;
    // The sensor's quality reaching, or being at, the level, and the not-changed-within text, in
    // Persian in every language; "Unknown item" when the building has no item of that id.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "GasDetector"; }
};

} // namespace halvoro
