/*
 * Gives each fan speed its label and its letter from two arrays indexed by the enum value, so
 * their order must follow ACFan.
 */
#include "core/model/remote/ACFan.h"

#include <array>

namespace halvoro {

namespace {
constexpr std::array<std::string_view, kACFanCount> kLabels = {"Auto", "1", "2", "3"};
constexpr std::array<std::string_view, kACFanCount> kShortCodes = {"a", "1", "2", "3"};
} // namespace

std::string_view acFanLabel(ACFan fan) {
    return kLabels.at(static_cast<std::size_t>(fan));
}

std::string_view acFanShortCode(ACFan fan) {
    return kShortCodes.at(static_cast<std::size_t>(fan));
}

} // namespace halvoro
