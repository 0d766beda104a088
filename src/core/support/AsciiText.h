#pragma once

#include <string>
#include <string_view>

namespace halvoro {

// Every character is 0-9, a-f or A-F (true for an empty text).
bool isHexDigits(std::string_view text);
// The text without ASCII white space (space, tab, line breaks, form feed) at either end.
std::string_view trimAscii(std::string_view text);

} // namespace halvoro
