#pragma once

#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

// Motion sensors sense presence (code 3) or absence (code 4, or any other code read).
class SensorCondition final : public SmartScenarioCondition {
public:
    // One watched motion sensor.
    struct Sensor {
        // Reads "id", a required integer. Throws json::JsonReadError.
        static Sensor fromJson(const Json& json);
        Json toJson() const;
        void write(JsonWriter& out) const;

        std::int64_t id = 0;
    };

    SensorCondition() : SmartScenarioCondition(3) {}
    // Reads "sensors", a required list of objects; "type" is the factory's. Throws
    // json::JsonReadError.
    static std::unique_ptr<SensorCondition> fromJson(const Json& json);

    std::vector<Sensor> sensors;

    void writeMembers(JsonWriter& out) const override;
    // Presence or absence detected in the sensors' names, joined by "and"; empty when one of them
    // is not among the building's motion sensors.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "MotionOn"; }
};

} // namespace halvoro
