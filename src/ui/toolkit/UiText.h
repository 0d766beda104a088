#pragma once

#include "core/support/l10n/Language.h"

#include <QString>

#include <cstdint>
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
    return uiText(halvoro::textIn(language, std::string_view(persian), std::string_view(english),
                                  std::string_view(arabic)));
}

// A text that has only a Persian and an English form: Arabic reads the English one.
inline QString textIn(Language language, const char* persian, const char* english) {
    return textIn(language, persian, english, english);
}

// `text` set apart in its own direction (that of its first letter; left to right when it has
// none, as a number has), so that a line of the other direction neither reorders it nor is
// reordered by it: an English row of an Arabic dialog keeps "70 %" at its end, and a Persian line
// of an English window reads from the right with an English duration inside it.
inline QString inOwnDirection(const QString& text) {
    // Right-to-left or left-to-right isolate, closed by the pop directional isolate.
    const QChar open(text.isRightToLeft() ? 0x2067 : 0x2066);
    return open + text + QChar(0x2069);
}

// A number followed by its unit as the screen writes it (" %", "%", " lux", " درجه"), the one
// way they are joined: one piece in the unit's direction with the number left to right in it,
// the same inside a line of either direction. "50 %" and "10 Minute" read left to right;
// "10 دقیقه" reads from the right: the number, then the word.
inline QString withUnit(const QString& number, const QString& unit) {
    const QString piece = number + unit;
    // Among right-to-left letters a number's sign would go to its other side.
    return piece.isRightToLeft() ? inOwnDirection(inOwnDirection(number) + unit)
                                 : inOwnDirection(piece);
}

// A duration spelled out in `language` ("1 Minute and 15 Second"), as one piece in the
// language's direction, so that it reads whole inside a line of another language.
QString durationText(std::int64_t milliseconds, Language language);

} // namespace halvoro
