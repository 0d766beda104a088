#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace halvoro {

// Which key of its group a key is. Stored by name; the order is fixed.
enum class URKeyType {
    Unknown,
    Simple,
    Power,
    VolumeUp,
    VolumeDown,
    Input,
    PageUp,
    PageDown,
    Mute,
    Up,
    Down,
    Left,
    Right,
    OK,
    Zero,
    One,
    Two,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Ten,
    A,
    B,
    C,
    D,
    Pause,
    Open,
    Close,
    Enable,
    Disable,
    On,
    Off,
};

inline constexpr std::size_t urKeyTypeCount = 36;

std::string_view urKeyTypeName(URKeyType type);
std::optional<URKeyType> urKeyTypeNamed(std::string_view name);
// The names of IR database buttons that stand for a key of this kind: a key added to a remote
// made from a database frame takes the code of the first button named exactly so.
std::span<const std::string_view> tags(URKeyType type);

} // namespace halvoro
