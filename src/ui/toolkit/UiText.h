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

// `text` marked with its own direction at both ends, so that the digits and signs at its ends
// stay where its script puts them inside a line of the other direction: an English row of an
// Arabic dialog keeps "70 %" at its end, a Persian word before an English duration stays first.
inline QString inOwnDirection(const QString& text) {
    const QChar mark(text.isRightToLeft() ? 0x200F : 0x200E);
    return mark + text + mark;
}

} // namespace halvoro
