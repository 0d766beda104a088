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

} // namespace halvoro
