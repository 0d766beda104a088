#pragma once

#include "core/support/l10n/Language.h"

#include <array>
#include <string_view>
#include <utility>

namespace halvoro {

// The languages the settings offer, in the order shown, each under its own name.
inline constexpr std::array<std::pair<std::string_view, Language>, 2> supportedLocales{{
    {"English", Language::English},
    {"فارسی", Language::Persian},
}};

} // namespace halvoro
