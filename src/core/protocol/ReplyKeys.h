#pragma once

#include "core/support/Json.h"

#include <cstdint>

namespace halvoro {

// The base keys of a received reply body.
struct ReplyKeys {
    std::int64_t r = -1;
    std::int64_t tick = 0;

    // Reads "r" (`missingR` when absent or null) and "tick" (0). Throws json::JsonReadError when
    // the body is not an object or either key is not an integer.
    static ReplyKeys read(const Json& body, std::int64_t missingR = -1);

    // A reply of the class `Reply` made from a body that carries only the base keys.
    template <typename Reply> static Reply readOnly(const Json& body) {
        const ReplyKeys keys = read(body);
        return Reply(keys.r, keys.tick);
    }
};

} // namespace halvoro
