/*
 * Gives each key kind its stored name and the database button names that stand for it. Both tables
 * are indexed by the enum's position, so a new kind needs an entry at the same place in each, and
 * `urKeyTypeCount` must grow with them.
 */
#include "core/model/remote/URKeyType.h"

#include "core/support/EnumNames.h"

namespace halvoro {

namespace {

// A surplus name fails to compile, but a missing one leaves an empty name at the end. These texts
// are stored in records, so changing one makes older records unreadable.
constexpr std::array<std::string_view, urKeyTypeCount> kKeyTypeNames = {
    "Unknown", "Simple",  "Power", "VolumeUp", "VolumeDown", "Input", "PageUp", "PageDown",
    "Mute",    "Up",      "Down",  "Left",     "Right",      "OK",    "Zero",   "One",
    "Two",     "Three",   "Four",  "Five",     "Six",        "Seven", "Eight",  "Nine",
    "Ten",     "A",       "B",     "C",        "D",          "Pause", "Open",   "Close",
    "Enable",  "Disable", "On",    "Off"};

// Keys that no database button stands for carry "Unknown", which no button is named.
struct Tags {
    // Unused slots stay empty, and `count` keeps them out of the span that `tags` returns.
    std::array<std::string_view, 5> names{};
    std::size_t count = 0;
};
// The rows have no labels, so a swapped pair would compile and give keys the wrong buttons.
constexpr std::array<Tags, urKeyTypeCount> kTags = {{
    {{{"Unknown"}}, 1},
    {{{"Unknown"}}, 1},
    {{{"Power"}}, 1},
    {{{"Volume_Up"}}, 1},
    {{{"Volume_Down"}}, 1},
    {{{"Input"}}, 1},
    {{{"P+", "Page +", "Page_Up", "CH+", "Channel_Up"}}, 5},
    {{{"P-", "Page -", "Page_Down", "CH-", "Channel_Down"}}, 5},
    {{{"Mute"}}, 1},
    {{{"Up", "Navigate_Up"}}, 2},
    {{{"Down", "Navigate_Down"}}, 2},
    {{{"Left", "Navigate_Left"}}, 2},
    {{{"Right", "Navigate_Right"}}, 2},
    {{{"OK", "Ok", "Enter"}}, 3},
    {{{"0"}}, 1},
    {{{"1"}}, 1},
    {{{"2"}}, 1},
    {{{"3"}}, 1},
    {{{"4"}}, 1},
    {{{"5"}}, 1},
    {{{"6"}}, 1},
    {{{"7"}}, 1},
    {{{"8"}}, 1},
    {{{"9"}}, 1},
    {{{"Unknown"}}, 1},
    {{{"A"}}, 1},
    {{{"B"}}, 1},
    {{{"C"}}, 1},
    {{{"D"}}, 1},
    {{{"Pause"}}, 1},
    {{{"Open"}}, 1},
    {{{"Close"}}, 1},
    {{{"Unknown"}}, 1},
    {{{"Unknown"}}, 1},
    {{{"On"}}, 1},
    {{{"Off"}}, 1},
}};

} // namespace

std::string_view urKeyTypeName(URKeyType type) {
    return enumName(kKeyTypeNames, type);
}

std::optional<URKeyType> urKeyTypeNamed(std::string_view name) {
    return enumNamed<URKeyType>(kKeyTypeNames, name);
}

std::span<const std::string_view> tags(URKeyType type) {
    // `PageUp` is at position 6 and yields five names. `at` throws for a value outside the enum,
    // and the span stays valid because the table is static.
    const Tags& entry = kTags.at(static_cast<std::size_t>(type));
    return {entry.names.data(), entry.count};
}

} // namespace halvoro
