#pragma once

#include "core/support/Json.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace halvoro {

// One layout of a touch-key panel: the function code of each of its eight keys.
class TouchKeyType {
public:
    std::int64_t id = 0;
    std::int64_t touchKeyGroupId = 0;
    std::string name;
    // "key_1" to "key_8".
    std::array<std::int64_t, 8> keys{};

    // Every key is required; throws json::JsonReadError.
    static std::unique_ptr<TouchKeyType> fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
