#pragma once

#include "core/support/Json.h"

#include <cstdint>

namespace halvoro {

// One link of a dynamic property to an enum it offers; carried through, not consulted.
struct DynamicPropertyEnum {
    std::int64_t dynamicPropertyId = 0;
    std::int64_t dynamicEnumId = 0;

    // Throws json::JsonReadError when `json` is not an object; never fails on a value.
    static DynamicPropertyEnum fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
