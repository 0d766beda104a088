#pragma once

#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <cstdint>
#include <string>

namespace halvoro {

// One named value that a dynamic property may take; an item that chooses it gets `name` as
// the property's value.
struct DynamicEnum {
    std::int64_t id = 0;
    std::string name{};
    // Carried unchanged; absent reads as none and is written as null.
    JsonValue value{};

    // Throws json::JsonReadError when `json` is not an object; never fails on a value.
    static DynamicEnum fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
