#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>

namespace halvoro {

// One membership of an item in an item group. An item that any membership names invisible
// gets no tile of its own.
class ItemGroupItem {
public:
    std::int64_t id = 0;
    std::int64_t itemGroupId = 0;
    std::int64_t itemId = 0;
    // "is_visible": true only for the integer 1; written as 1 or 0.
    bool isVisible = false;

    static std::unique_ptr<ItemGroupItem> fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
