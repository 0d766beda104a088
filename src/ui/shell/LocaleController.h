#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "core/support/l10n/Language.h"

#include <QObject>

namespace halvoro {

class StorageManager;

// The language the window shows. A switch is stored under "locale", turns the application's
// layout direction at once (right to left for Persian and Arabic) and tells every open page to
// set its texts again. The font stays the one of start-up until the next start.
class LocaleController : public QObject {
    Q_OBJECT
public:
    // `language` is the application's current language, which this keeps.
    LocaleController(StorageManager& store, Language& language, QObject* parent = nullptr);

    Language language() const { return language_; }
    AppLocalizations texts() const { return AppLocalizations(language_); }

    // Gives the application the direction of the current language (at start-up).
    void apply() const;
    void setLanguage(Language language);

    static Qt::LayoutDirection layoutDirection(Language language);

Q_SIGNALS:
    // Open pages connect to it and set their texts from `texts()` again.
    void languageChanged(Language language);

private:
    StorageManager& store_;
    Language& language_;
};

} // namespace halvoro
