/*
 * Switches the language through a reference shared with the application, and keeps the store and
 * the layout direction in step with it.
 */
#include "ui/shell/LocaleController.h"

#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"

#include <QGuiApplication>

namespace halvoro {

LocaleController::LocaleController(StorageManager& store, Language& language, QObject* parent)
    : QObject(parent), store_(store), language_(language) {}

void LocaleController::apply() const {
    QGuiApplication::setLayoutDirection(layoutDirection(language_));
}

void LocaleController::setLanguage(Language language) {
    store_.writeString(storeKeys::locale, std::string(languageCode(language)));
    language_ = language;
    apply();
    // Emitted last, because pages answer by reading texts(), which must already be in the new
    // language.
    Q_EMIT languageChanged(language);
}

Qt::LayoutDirection LocaleController::layoutDirection(Language language) {
    return language == Language::English ? Qt::LeftToRight : Qt::RightToLeft;
}

} // namespace halvoro
