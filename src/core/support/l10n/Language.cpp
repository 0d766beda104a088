/*
 * Maps languages to their codes and back; the reverse lookup compares against languageCode()
 * itself, so both directions agree, and "EN" or "en-US" finds nothing because only exact text
 * matches.
 */
#include "core/support/l10n/Language.h"

namespace halvoro {

std::string_view languageCode(Language language) {
    switch (language) {
    case Language::English:
        return "en";
    case Language::Arabic:
        return "ar";
    case Language::Persian:
        break;
    }
    return "fa";
}

std::optional<Language> languageForCode(std::string_view code) {
    for (Language language : {Language::Persian, Language::English, Language::Arabic})
        if (languageCode(language) == code) return language;
    return std::nullopt;
}

} // namespace halvoro
