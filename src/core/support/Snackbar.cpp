/*
 * Logs a message as one joined line, then emits title and message separately, so a receiver
 * wanting the joined form calls text itself.
 */
#include "core/support/Snackbar.h"

#include "core/support/AppLogger.h"

namespace halvoro {

std::string Snackbar::text(const std::string& title, const std::string& message) {
    return title.empty() ? message : title + ": " + message;
}

void Snackbar::displaySnackbar(const std::string& title, const std::string& message) const {
    AppLogger::i(QStringLiteral("snackbar: ") + QString::fromStdString(text(title, message)));
    Q_EMIT shown(title, message);
}

} // namespace halvoro
