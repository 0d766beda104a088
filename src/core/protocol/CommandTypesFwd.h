#pragma once

#include <cstdint>

namespace halvoro {

// The board protocol's message types by name only (CommandTypes.h holds the list): enough for a
// header that passes a type along, so that the list reaches only the files that name one.
enum class CommandTypes : std::uint8_t;
struct CommandTypeBytes;

} // namespace halvoro
