#pragma once

#include "core/model/item/Color.h"
#include "core/support/Json.h"

#include <cstdint>
#include <optional>

namespace halvoro {

// What a sensor picker changes in a link; what it does not give stays as the item has it.
struct SensorChange {
    std::optional<std::int64_t> sensorId = std::nullopt;
    std::optional<std::int64_t> status = std::nullopt;
    std::optional<std::int64_t> timeout = std::nullopt;
    std::optional<std::int64_t> onBr = std::nullopt;
    std::optional<std::int64_t> offBr = std::nullopt;
    std::optional<std::int64_t> onTemp = std::nullopt;
    std::optional<std::int64_t> offTemp = std::nullopt;
    std::optional<Color> onColor = std::nullopt;
    std::optional<Color> offColor = std::nullopt;
};

// The presence-sensor link of a light, door or fan, as the board keeps it: which motion sensor
// or input drives the output, whether the link is active, and how long presence lasts. Its JSON
// form is the "sen" value of SET_SENSOR and of the item's board update.
class Sensor {
public:
    virtual ~Sensor() = default;

    // Item id of the motion sensor or input; 0 for none.
    std::int64_t id = 0;
    // 1 while the link is active, 0 when off.
    std::int64_t st = 0;
    // Milliseconds the output keeps its presence state after presence ends.
    std::int64_t timeout = 10000;

    // {"id", "st", "timeout"}, to which subclasses add their own keys.
    virtual Json toJson() const;
    // Takes the values `change` gives; subclasses take their own as well.
    virtual void apply(const SensorChange& change);
};

} // namespace halvoro
