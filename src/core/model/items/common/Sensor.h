#pragma once

#include "core/support/Json.h"

#include <cstdint>

namespace halvoro {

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
};

} // namespace halvoro
