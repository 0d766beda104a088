#pragma once

#include "core/model/remote/URKeyType.h"

#include <optional>
#include <span>
#include <string_view>

namespace halvoro {

// The kinds of key group a remote's rows are made of, one line each: its name (also the type
// text of its groups), its width in twelfths of a row and its default keys in position order.
// The enum, the names and the kinds' data are all expanded from this table.
// clang-format off
#define HALVORO_UR_LAYOUTS(LAYOUT)                                                                 \
    LAYOUT(Power, 2, Power)                                                                        \
    LAYOUT(Input, 2, Input)                                                                        \
    LAYOUT(Volume, 3, VolumeUp, VolumeDown)                                                        \
    LAYOUT(Page, 3, PageUp, PageDown)                                                              \
    LAYOUT(Navigator, 6, Up, Down, Left, Right, OK)                                                \
    LAYOUT(Keypad, 10, Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten)            \
    LAYOUT(KeypadFour, 12, One, Two, Three, Four)                                                  \
    LAYOUT(Alphabet, 12, A, B, C, D)                                                               \
    LAYOUT(Mute, 2, Mute)                                                                          \
    LAYOUT(UpDownDoorWithPause, 12, Up, Pause, Down)                                               \
    LAYOUT(LeftRightWithPause, 12, Left, Pause, Right)                                             \
    LAYOUT(OpenCloseWithPause, 12, Open, Pause, Close)                                             \
    LAYOUT(OpenClose, 12, Open, Close)                                                             \
    LAYOUT(EnableDisable, 12, Enable, Disable)                                                     \
    LAYOUT(OnOff, 12, On, Off)
// clang-format on

#define HALVORO_UR_LAYOUTS_VALUE(name, ...) name,
enum class URLayouts { HALVORO_UR_LAYOUTS(HALVORO_UR_LAYOUTS_VALUE) };
#undef HALVORO_UR_LAYOUTS_VALUE

#define HALVORO_UR_LAYOUTS_ONE(...) +1
inline constexpr std::size_t urLayoutsCount = 0 HALVORO_UR_LAYOUTS(HALVORO_UR_LAYOUTS_ONE);
#undef HALVORO_UR_LAYOUTS_ONE

// The kind's name, which is also the type text of its groups.
std::string_view urLayoutsName(URLayouts kind);
std::optional<URLayouts> urLayoutsNamed(std::string_view name);
// The width of a group of this kind in twelfths of a row.
int urLayoutsFlex(URLayouts kind);
// The keys a new group of this kind gets, in position order.
std::span<const URKeyType> urLayoutsDefaultKeys(URLayouts kind);

} // namespace halvoro
