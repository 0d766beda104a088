#pragma once

#include "core/model/items/touchkey/TouchKeyFunction.h"

#include <cstdint>
#include <optional>

namespace halvoro {

// One key slot of a touch-key panel and what it is bound to.
struct TouchKey {
    // 1 to 8.
    std::int64_t key = 0;
    // The catalogue code, kept as it is also above 15.
    std::int64_t functionCode = 0;
    TouchKeyFunction type = TouchKeyFunction::NoFunction;
    // The bound item for item functions, the short-press scene for Scene keys; 0 for none.
    std::int64_t id = 0;
    // The long-press scene of a Scene key; 0 none.
    std::optional<std::int64_t> longScene{};
    bool locked = false;
    // The bound item's kind codes, its board's address and its channel, when it was found.
    std::optional<std::int64_t> dt{};
    std::optional<std::int64_t> ot{};
    std::optional<std::int64_t> add{};
    std::optional<std::int64_t> on{};
};

} // namespace halvoro
