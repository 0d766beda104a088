#pragma once

#include "core/protocol/CommandTypes.h"

#include <ostream>

namespace halvoro {

// Failure messages name the type instead of its index.
inline void PrintTo(CommandTypes type, std::ostream* out) {
    *out << commandTypeName(type);
}

} // namespace halvoro
