#pragma once

#include <optional>
#include <string_view>

namespace halvoro {

// The kind of transmitter a remote's codes are for. Records store it by name; boards get
// its position plus one.
enum class RemoteType { IR, RF, Both };

std::string_view remoteTypeName(RemoteType type);
std::optional<RemoteType> remoteTypeNamed(std::string_view name);
// 1 for IR, 2 for RF, 3 for both.
int remoteTypeBoardCode(RemoteType type);

} // namespace halvoro
