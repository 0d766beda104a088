/*
 * Answers questions about a mode from one table row, so its name, letter and temperature range
 * stay together.
 */
#include "core/model/remote/ACMode.h"

#include <array>

namespace halvoro {

namespace {

struct ModeData {
    std::string_view name;
    std::string_view shortCode;
    bool tempRange = false;
};

// Rows are found by enum value and must follow ACMode's order; cool is 1 and finds "Cool".
constexpr std::array<ModeData, kACModeCount> kModes = {{
    {"Auto", "a", false},
    {"Cool", "c", true},
    {"Dry", "d", true},
    {"Fan", "f", false},
    {"Heat", "h", true},
    {"unknown", "u", true},
}};

const ModeData& dataOf(ACMode mode) {
    // A value outside the table throws std::out_of_range instead of reading past its end.
    return kModes.at(static_cast<std::size_t>(mode));
}

} // namespace

std::string_view acModeName(ACMode mode) {
    return dataOf(mode).name;
}

std::string_view acModeShortCode(ACMode mode) {
    return dataOf(mode).shortCode;
}

bool acModeTempRange(ACMode mode) {
    return dataOf(mode).tempRange;
}

} // namespace halvoro
