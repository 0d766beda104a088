#pragma once

#include "core/support/l10n/Language.h"

#include <QString>

#include <string_view>

namespace halvoro {

// A user text of the localizations as the widgets take it.
inline QString uiText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A page's own text in `language`: the Persian form for Persian, the English one for English and
// the Arabic one otherwise.
inline QString textIn(Language language, const char* persian, const char* english,
                      const char* arabic) {
    switch (language) {
    case Language::Persian:
        return QString::fromUtf8(persian);
    case Language::English:
        return QString::fromUtf8(english);
    case Language::Arabic:
        break;
    }
    return QString::fromUtf8(arabic);
}

} // namespace halvoro
