#pragma once

#include "core/model/item/Color.h"
#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class Building;

// A room or zone of a floor. Its place on the floor plan is a fraction of the plan's size.
class Region {
public:
    std::int64_t id = 0;
    std::int64_t floorId = 0;
    std::string name;
    double x = 0;
    double y = 0;
    // Selection mark of the member dialog.
    bool checked = false;
    // The signed-in account may see this region; computed when the account is read, never
    // read from JSON.
    bool allowed = false;
    // A motion sensor of the region reported motion in the last seconds; memory only.
    bool moveDetected = false;

    // "x" and "y" are required numbers; throws json::JsonReadError.
    static std::unique_ptr<Region> fromJson(const Json& json);
    Json toJson() const;

    // The colour the building's users gave the region; none when it has none.
    std::optional<Color> color(const Building& building) const;
};

} // namespace halvoro
