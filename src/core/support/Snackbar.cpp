#include "core/support/Snackbar.h"

#include "core/support/AppLogger.h"

namespace halvoro {
namespace {

SnackbarSink& sink() {
    static SnackbarSink current;
    return current;
}

} // namespace

void displaySnackbar(const std::string& title, const std::string& message) {
    AppLogger::i(QStringLiteral("snackbar: %1: %2")
                     .arg(QString::fromStdString(title), QString::fromStdString(message)));
    if (sink()) sink()(title, message);
}

void setSnackbarSink(SnackbarSink replacement) {
    sink() = std::move(replacement);
}

} // namespace halvoro
