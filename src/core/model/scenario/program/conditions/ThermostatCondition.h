#pragma once

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// A thermostat's temperature (code 10) or humidity (code 11, or any other code read) compared
// with one value or a range. Both pairs of values are kept whatever the code.
class ThermostatCondition final : public SmartScenarioCondition, public KSTimeCondition {
public:
    // The comparisons, by their code.
    static constexpr std::int64_t kEqual = 0;
    static constexpr std::int64_t kLess = 1;
    static constexpr std::int64_t kMore = 2;
    static constexpr std::int64_t kBetween = 3;

    ThermostatCondition() : SmartScenarioCondition(10) {}
    // Reads "id" and "compare", required integers, and "temp1", "temp2", "hum1" and "hum2",
    // required numbers; "type" and "ksTime" are the factory's. Throws json::JsonReadError.
    static std::unique_ptr<ThermostatCondition> fromJson(const Json& json);

    // The watched thermostat; 0 before one is chosen.
    std::int64_t id = 0;
    std::int64_t compare = kEqual;
    // Degrees: the value compared with, or the range's lower end, and its upper end.
    double temp1 = 20;
    double temp2 = 30;
    // Percent, as the temperatures.
    double hum1 = 60;
    double hum2 = 70;

    bool measuresTemperature() const { return type == 10; }

    void writeMembers(JsonWriter& out) const override;
    // The quantity, in the thermostat's name when the building has an item of that id, compared
    // with its value or range with one decimal, then "شد" as a trigger or "باشد", and the
    // not-changed-within text.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override {
        return measuresTemperature() ? "Temperature" : "Humidity";
    }
};

} // namespace halvoro
