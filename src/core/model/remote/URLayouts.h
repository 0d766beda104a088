#pragma once

#include "core/model/remote/URKeyType.h"

#include <optional>
#include <span>
#include <string_view>

namespace halvoro {

// The kinds of key group a remote's rows are made of.
enum class URLayouts {
    Power,
    Input,
    Volume,
    Page,
    Navigator,
    Keypad,
    KeypadFour,
    Alphabet,
    Mute,
    UpDownDoorWithPause,
    LeftRightWithPause,
    OpenCloseWithPause,
    OpenClose,
    EnableDisable,
    OnOff,
};

inline constexpr std::size_t urLayoutsCount = 15;

// The kind's name, which is also the type text of its groups.
std::string_view urLayoutsName(URLayouts kind);
std::optional<URLayouts> urLayoutsNamed(std::string_view name);
// The width of a group of this kind in twelfths of a row.
int urLayoutsFlex(URLayouts kind);
// The keys a new group of this kind gets, in position order.
std::span<const URKeyType> urLayoutsDefaultKeys(URLayouts kind);

} // namespace halvoro
