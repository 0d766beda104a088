#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <string>

namespace halvoro {

// One extra option that the server defines for an item kind; its value stands in an item's
// options under `name`.
struct DynamicProperty {
    std::int64_t id = 0;
    std::int64_t itemTypeId = 0;
    std::string name{};
    std::string faName{};
    std::string type{};

    // Throws json::JsonReadError when `json` is not an object; never fails on a value.
    static DynamicProperty fromJson(const Json& json);
    Json toJson() const;
    // The key of the property's value in an item's options: its name, or its id in decimal
    // when the name is empty.
    std::string optionKey() const;
};

} // namespace halvoro
