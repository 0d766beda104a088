#pragma once

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// A multimeter's reading (current, voltage or power, as the meter is set) compared with one
// value or a range. Code 13.
class MultiMeterCondition final : public SmartScenarioCondition, public KSTimeCondition {
public:
    // The comparisons, by their code.
    static constexpr std::int64_t kLess = 0;
    static constexpr std::int64_t kMore = 1;
    static constexpr std::int64_t kBetween = 2;

    MultiMeterCondition() : SmartScenarioCondition(13) {}
    // Reads "compare" and "id", integers, and "value1" and "value2", numbers, each 0 when absent
    // or null; "type" and "ksTime" are the factory's. Throws json::JsonReadError.
    static std::unique_ptr<MultiMeterCondition> fromJson(const Json& json);

    std::int64_t compare = kLess;
    // In the meter's unit: the value compared with, or the range's lower end, and its upper end.
    double value1 = 0;
    double value2 = 0;
    // The watched meter; 0 before one is chosen.
    std::int64_t id = 0;

    void writeMembers(JsonWriter& out) const override;
    // The meter's quantity and name, compared with its value or range with two decimals and the
    // meter's unit, then "شد" as a trigger or "باشد", and the not-changed-within text; "Unknown
    // item" when the building's item of that id is no multimeter.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "MultiMeter"; }
};

} // namespace halvoro
