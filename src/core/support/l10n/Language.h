#pragma once

#include <optional>
#include <string_view>

namespace halvoro {

// The languages of the user texts. Persian is the default and the fallback.
enum class Language { Persian, English, Arabic };

inline constexpr Language kFallbackLanguage = Language::Persian;

// "fa", "en" or "ar".
std::string_view languageCode(Language language);
// The language of a canonical code ("fa", "en", "ar"); none for any other text.
std::optional<Language> languageForCode(std::string_view code);

// A text's form in `language`: the Persian form for Persian, the English one for English and the
// Arabic one otherwise. What the records describe themselves with (a program's sentence).
constexpr std::string_view textIn(Language language, std::string_view persian,
                                  std::string_view english, std::string_view arabic) {
    switch (language) {
    case Language::Persian:
        return persian;
    case Language::English:
        return english;
    case Language::Arabic:
        break;
    }
    return arabic;
}

} // namespace halvoro
