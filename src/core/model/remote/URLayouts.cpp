#include "core/model/remote/URLayouts.h"

#include "core/support/EnumNames.h"

namespace halvoro {

namespace {

constexpr std::array<std::string_view, urLayoutsCount> kLayoutNames = {"Power",
                                                                       "Input",
                                                                       "Volume",
                                                                       "Page",
                                                                       "Navigator",
                                                                       "Keypad",
                                                                       "KeypadFour",
                                                                       "Alphabet",
                                                                       "Mute",
                                                                       "UpDownDoorWithPause",
                                                                       "LeftRightWithPause",
                                                                       "OpenCloseWithPause",
                                                                       "OpenClose",
                                                                       "EnableDisable",
                                                                       "OnOff"};

struct Kind {
    int flex = 0;
    std::array<URKeyType, 11> keys{};
    std::size_t keyCount = 0;
};

using K = URKeyType;
constexpr std::array<Kind, urLayoutsCount> kKinds = {{
    {2, {K::Power}, 1},
    {2, {K::Input}, 1},
    {3, {K::VolumeUp, K::VolumeDown}, 2},
    {3, {K::PageUp, K::PageDown}, 2},
    {6, {K::Up, K::Down, K::Left, K::Right, K::OK}, 5},
    {10,
     {K::Zero, K::One, K::Two, K::Three, K::Four, K::Five, K::Six, K::Seven, K::Eight, K::Nine,
      K::Ten},
     11},
    {12, {K::One, K::Two, K::Three, K::Four}, 4},
    {12, {K::A, K::B, K::C, K::D}, 4},
    {2, {K::Mute}, 1},
    {12, {K::Up, K::Pause, K::Down}, 3},
    {12, {K::Left, K::Pause, K::Right}, 3},
    {12, {K::Open, K::Pause, K::Close}, 3},
    {12, {K::Open, K::Close}, 2},
    {12, {K::Enable, K::Disable}, 2},
    {12, {K::On, K::Off}, 2},
}};

const Kind& kindOf(URLayouts kind) {
    return kKinds.at(static_cast<std::size_t>(kind));
}

} // namespace

std::string_view urLayoutsName(URLayouts kind) {
    return enumName(kLayoutNames, kind);
}

std::optional<URLayouts> urLayoutsNamed(std::string_view name) {
    return enumNamed<URLayouts>(kLayoutNames, name);
}

int urLayoutsFlex(URLayouts kind) {
    return kindOf(kind).flex;
}

std::span<const URKeyType> urLayoutsDefaultKeys(URLayouts kind) {
    const Kind& entry = kindOf(kind);
    return {entry.keys.data(), entry.keyCount};
}

} // namespace halvoro
