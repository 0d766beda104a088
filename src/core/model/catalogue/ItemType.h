#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <string>

namespace halvoro {

// One item kind of the server's catalogue. Its name selects the typed item class.
class ItemType {
public:
    std::int64_t id = 0;
    std::string name;
    std::string persianName;
    // Kind codes that travel with each item of the kind in the board database.
    std::int64_t dt = 0;
    std::int64_t ot = 0;
    // 1: items of this kind can keep a log.
    std::int64_t log = 0;

    // Every key is required; throws json::JsonReadError.
    static std::unique_ptr<ItemType> fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
