/*
 * Moves a stair light's installation between its stored options, the dialog and the server. `of`
 * turns stored ids into sensors, and `savedOptions` turns the edited values back into options.
 * `requestBody` is derived from `savedOptions`, so a key added there also reaches the server.
 */
#include "core/model/items/stair/StairConfig.h"

#include "core/model/items/stair/Stair.h"
#include "core/support/DecimalText.h"

#include <string>

namespace halvoro {
namespace {

std::shared_ptr<Item> sensorNamedBy(const Json* id,
                                    std::span<const std::shared_ptr<Item>> sensors) {
    // An id stored as text finds no sensor.
    if (!id || !id->is_number_integer()) return nullptr;
    for (const auto& sensor : sensors)
        if (sensor && sensor->id == id->get<std::int64_t>()) return sensor;
    return nullptr;
}

std::int64_t wholeNumberOption(const Json* value) {
    return value && value->is_number_integer() ? value->get<std::int64_t>() : 0;
}

} // namespace

StairConfig StairConfig::of(const Stair& stair, std::span<const std::shared_ptr<Item>> sensors) {
    StairConfig config;
    config.startSensor = sensorNamedBy(stair.option("start_sensor_id"), sensors);
    config.endSensor = sensorNamedBy(stair.option("end_sensor_id"), sensors);
    config.type = stair.type;
    config.startOn = wholeNumberOption(stair.option("start_on"));
    config.stairCount = wholeNumberOption(stair.option("stair_count"));
    return config;
}

// Options that were missing or no integer were read as 0, so they fail here until the user fills
// them in.
bool StairConfig::canSave() const {
    return startSensor && endSensor && stairCount >= 1 && startOn > 0;
}

Json StairConfig::requestBody() const {
    Json body = savedOptions();
    // Texts are left alone because dumping would put quotes inside them: 12 becomes "12", while
    // dim would become "\"dim\"".
    for (Json& value : body)
        if (!value.is_string()) value = value.dump();
    return body;
}

Json StairConfig::savedOptions() const {
    return {{"start_sensor_id", startSensor ? startSensor->id : 0},
            {"end_sensor_id", endSensor ? endSensor->id : 0},
            {"type", stairTypeName(type)},
            {"stair_count", stairCount},
            {"start_on", startOn}};
}

std::int64_t stairNumberTyped(std::string_view text) {
    return parseDecimal(text).value_or(1);
}

} // namespace halvoro
