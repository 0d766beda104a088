#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class Item;
struct SessionContext;

// Items of a region shown as one tile that switches them together; the master shows the state.
class ItemGroup {
public:
    std::int64_t id = 0;
    std::string name;
    std::int64_t regionId = 0;
    std::int64_t masterItemId = 0;
    // The group's building; given by the building reader, never written.
    std::int64_t buildingId = 0;
    // The session it was read for (set by its building's `attach`); null outside one.
    const SessionContext* context = nullptr;

    // Every key is required; throws json::JsonReadError.
    static std::unique_ptr<ItemGroup> fromJson(const Json& json, std::int64_t buildingId);
    Json toJson() const;

    // The members in membership order. Memberships naming an item the building lacks are
    // skipped; empty when the signed-in account has no such building.
    std::vector<std::shared_ptr<Item>> items() const;
    // The first member whose id is the master id; null when the master is not a member.
    std::shared_ptr<Item> master() const;
};

} // namespace halvoro
