#pragma once

#include <QObject>

#include <string>

namespace halvoro {

// A short message with a title that the user sees for a moment. The core only says what to
// show; the window shows what `shown` carries.
class Snackbar : public QObject {
    Q_OBJECT

public:
    // How long a message stays shown.
    static constexpr int kShownMs = 3000;

    // What the user reads: title + ": " + message, or the message alone without a title.
    static std::string text(const std::string& title, const std::string& message);

    // Logs the message and tells whoever shows messages.
    void displaySnackbar(const std::string& title, const std::string& message) const;

Q_SIGNALS:
    void shown(const std::string& title, const std::string& message) const;
};

} // namespace halvoro
