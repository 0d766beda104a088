#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class Region;
struct SessionContext;

// One floor of a building.
class Floor {
public:
    std::int64_t id = 0;
    std::int64_t buildingId = 0;
    std::string name;
    // File name of the floor's plan picture; "" for none.
    std::string image;
    // The session it was read for (set by its building's `attach`); null outside one.
    const SessionContext* context = nullptr;

    static std::unique_ptr<Floor> fromJson(const Json& json);
    Json toJson() const;

    // The allowed regions of this floor, in the order of its building's region list; empty
    // when the signed-in account has no building with this floor's building id.
    std::vector<std::shared_ptr<Region>> regions() const;
};

} // namespace halvoro
