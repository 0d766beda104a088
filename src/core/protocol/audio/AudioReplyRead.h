#pragma once

// Readers shared by the player's reports. For .cpp files only.

#include "core/support/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro::audio {

// The integers under `key`: absent or null gives an empty list; anything but a list of
// integers throws json::JsonReadError.
std::vector<std::int64_t> integerList(const Json& object, std::string_view key);
// The song name under `key` ("" when absent or null), its "%20"s as blanks.
std::string songName(const Json& object, std::string_view key);

} // namespace halvoro::audio
