#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <string>

namespace halvoro {

// An item of one building shared into another.
struct SharedItem {
    std::int64_t id = 0;
    // The item's id in its own building.
    std::int64_t itemId = 0;
    // The building the item belongs to.
    std::int64_t buildingId = 0;
    // The receiving building's region that shows the item.
    std::int64_t destRegionId = 0;
    std::int64_t itemTypeId = 0;
    // The board that carries the item in its own building, and the item's channel on it.
    std::int64_t deviceId = 0;
    std::int64_t itemOn = 0;
    std::string srcBuildingName;
    std::string name;

    // Throws json::JsonReadError for a mistyped key.
    static std::unique_ptr<SharedItem> fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
