#pragma once

// The full JSON type, for .cpp files only. Its members are compiled once (JsonCodec.cpp) instead
// of in every file that uses them, and JSON text is parsed through the two functions below, so
// that the library's parser is compiled once as well: both cut the build time a lot.

#include "core/support/Json.h"
#include "core/support/JsonLibrary.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace halvoro {

// What a JSON text may hold before it is refused. The defaults fit every record of the server
// and the store with room to spare; a board's message is far smaller.
struct JsonLimits {
    int maxDepth = 64;
    // Keys of one object.
    std::size_t maxKeys = 4096;

    static constexpr JsonLimits boardMessage() { return {32, 512}; }
};

class JsonLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses JSON text; throws Json::parse_error for text that is not JSON and JsonLimitError for
// one beyond `limits` (both std::exception).
Json parseJson(std::string_view text, JsonLimits limits = {});
// Parses JSON text; gives a discarded value (`is_discarded()`) for text that is not JSON or is
// beyond `limits`.
Json parseJsonOrDiscarded(std::string_view text, JsonLimits limits = {});

} // namespace halvoro
