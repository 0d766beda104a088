#pragma once

#include "core/support/l10n/Language.h"

#include <string_view>

namespace halvoro {

// "After" as the program's sentences say it, before an action's delay and a time after a special
// time of day alike.
constexpr std::string_view afterWord(Language language) {
    return textIn(language, "بعد از", "After", "بعد");
}

} // namespace halvoro
