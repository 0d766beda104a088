#pragma once

#include <cstddef>
#include <string_view>

namespace halvoro {

// The number of characters (code points) of a UTF-8 text: key rules such as "exactly 16
// characters" count characters, not bytes. A malformed byte counts as one character.
std::size_t utf8CharacterCount(std::string_view text);

} // namespace halvoro
