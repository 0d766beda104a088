/*
 * Expands the `HALVORO_UR_LAYOUTS` table into names and per-kind data, and answers lookups by the
 * kind's position. Because enum, names and data come from the same lines, they cannot fall out of
 * step.
 */
#include "core/model/remote/URLayouts.h"

#include "core/support/EnumNames.h"

#include <algorithm>
#include <initializer_list>

namespace halvoro {

namespace {

#define HALVORO_UR_LAYOUTS_NAME(name, ...) #name,
constexpr std::array<std::string_view, urLayoutsCount> kLayoutNames = {
    HALVORO_UR_LAYOUTS(HALVORO_UR_LAYOUTS_NAME)};
#undef HALVORO_UR_LAYOUTS_NAME

struct Kind {
    // The copy has no bounds check of its own, but the table is built at compile time, so more
    // keys than the eleven of `Keypad` would fail to compile.
    constexpr Kind(int width, std::initializer_list<URKeyType> defaultKeys)
        : flex(width), keyCount(defaultKeys.size()) {
        std::copy(defaultKeys.begin(), defaultKeys.end(), keys.begin());
    }
    int flex = 0;
    std::array<URKeyType, 11> keys{};
    std::size_t keyCount = 0;
};

// The `Volume` line becomes `Kind(3, {VolumeUp, VolumeDown}),`.
#define HALVORO_UR_LAYOUTS_KIND(name, width, ...) Kind(width, {__VA_ARGS__}),
// The lambda confines `using enum`, which lets the table write bare key names.
constexpr std::array<Kind, urLayoutsCount> kKinds = [] {
    using enum URKeyType;
    return std::array<Kind, urLayoutsCount>{HALVORO_UR_LAYOUTS(HALVORO_UR_LAYOUTS_KIND)};
}();
#undef HALVORO_UR_LAYOUTS_KIND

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
