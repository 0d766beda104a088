#pragma once

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// A tank's level reaches one of its level meter's probes. Code 15.
class LevelMeterCondition final : public SmartScenarioCondition, public KSTimeCondition {
public:
    LevelMeterCondition() : SmartScenarioCondition(15) {}
    // Reads "id" and "sensorId", integers, and "percentage", a number, each 0 when absent or
    // null; "type" and "ksTime" are the factory's. Throws json::JsonReadError.
    static std::unique_ptr<LevelMeterCondition> fromJson(const Json& json);

    // The watched meter; 0 before one is chosen.
    std::int64_t id = 0;
    // The chosen probe of that meter; 0 for none.
    std::int64_t sensorId = 0;
    // The probe's level in percent when it was chosen; the board's, the sentence takes the
    // meter's own.
    double percentage = 0;

    void writeMembers(JsonWriter& out) const override;
    // The meter's name and the level of its probe as the meter is set now (0 for a probe it no
    // longer has), in Persian in every language, then the not-changed-within text; "Unknown item"
    // when the building's item of that id is no level meter.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "LevelMeter"; }
};

} // namespace halvoro
