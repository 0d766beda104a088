#pragma once

// The full JSON type, for .cpp files only. Its members are compiled once (JsonCodec.cpp) instead
// of in every file that uses them, and JSON text is parsed through the two functions below, so
// that the library's parser is compiled once as well: both cut the build time a lot.

#include "core/support/Json.h"

#include <nlohmann/json.hpp>

#include <string_view>

extern template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace halvoro {

// Parses JSON text; throws Json::parse_error (a std::exception) for text that is not JSON.
Json parseJson(std::string_view text);
// Parses JSON text; gives a discarded value (`is_discarded()`) for text that is not JSON.
Json parseJsonOrDiscarded(std::string_view text);

} // namespace halvoro
