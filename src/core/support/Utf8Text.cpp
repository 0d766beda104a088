#include "core/support/Utf8Text.h"

#include <algorithm>

namespace halvoro {

std::size_t utf8CharacterCount(std::string_view text) {
    // Every byte but a continuation byte (10xxxxxx) starts a character.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace halvoro
