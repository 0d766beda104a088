#pragma once

#include "core/support/JsonWriter.h"

#include <cstdint>
#include <string>

namespace halvoro {

// One phone number an alarm panel calls or texts.
struct SecurityNumber {
    // The server's contact id.
    std::int64_t id = 0;
    // 1 when the number receives calls.
    std::int64_t call = 0;
    std::string mobile{};
    std::string name{};

    // An options entry {"id", "call", "mobile", "name"}; throws json::JsonReadError for a
    // mistyped key.
    static SecurityNumber fromJson(const Json& json);
    // {"id", "mobile", "call"}: the board database form.
    void writeDB(JsonWriter& out) const;
};

} // namespace halvoro
