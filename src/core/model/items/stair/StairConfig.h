#pragma once

#include "core/model/items/stair/StairType.h"
#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace halvoro {

class Item;
class Stair;

// A stair light's installation as its options hold it and its configuration dialog edits it:
// the sensors at the two ends of the stairs, the output type, the first output and the number
// of steps. It changes nothing until it is saved on the server.
struct StairConfig {
    std::shared_ptr<Item> startSensor;
    std::shared_ptr<Item> endSensor;
    StairType type = StairType::dim;
    std::int64_t startOn = 0;
    std::int64_t stairCount = 0;

    // From the light's options: each sensor the first of `sensors` whose id is the option's
    // integer, none otherwise; "start_on" and "stair_count" 0 when they are no integer.
    static StairConfig of(const Stair& stair, std::span<const std::shared_ptr<Item>> sensors);

    // Both sensors chosen, at least one step and a first output above 0.
    bool canSave() const;
    // The server edit's body: {"start_sensor_id", "end_sensor_id", "type", "stair_count",
    // "start_on"}, every value a text. Only once `canSave`.
    Json requestBody() const;
    // The light's options once the server took the edit: the same keys, the ids and numbers as
    // integers and the type by its name.
    Json savedOptions() const;
};

// A first output or step count as typed: the text's integer, 1 for a text that is none.
std::int64_t stairNumberTyped(std::string_view text);

} // namespace halvoro
