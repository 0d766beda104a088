#pragma once

#include "core/support/l10n/Language.h"

#include <string_view>

namespace halvoro {

// The user texts in one language. A text is picked at the place where it is shown: the Persian
// form for Persian, the English form for English and the Arabic form otherwise. The application
// object knows the language the user chose.
class AppLocalizations {
public:
    explicit AppLocalizations(Language language) : _language(language) {}

    Language language() const { return _language; }

    // Unit words of a spelled-out duration and the conjunction that joins its parts.
    std::string_view day() const;
    std::string_view hour() const;
    std::string_view minute() const;
    std::string_view second() const;
    std::string_view millisecond() const;
    std::string_view conjunction() const;

    // The dialog toolkit's pickers.
    std::string_view ok() const;
    std::string_view selectTime() const;
    std::string_view selectRegionColor() const;
    std::string_view reset() const;

private:
    struct Forms {
        std::string_view persian;
        std::string_view english;
        std::string_view arabic;
    };
    std::string_view pick(const Forms& forms) const;

    Language _language;
};

} // namespace halvoro
