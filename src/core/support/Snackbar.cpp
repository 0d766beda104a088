#include "core/support/Snackbar.h"

#include "core/support/AppLogger.h"

namespace halvoro {

void Snackbar::displaySnackbar(const std::string& title, const std::string& message) const {
    AppLogger::i(QStringLiteral("snackbar: %1: %2")
                     .arg(QString::fromStdString(title), QString::fromStdString(message)));
    if (sink_) sink_(title, message);
}

} // namespace halvoro
