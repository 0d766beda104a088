#pragma once

#include <functional>
#include <string>

namespace halvoro {

// A short message with a title that the user sees for a moment. The core only says what to
// show; the UI gives the sink that shows it.
class Snackbar {
public:
    using Sink = std::function<void(const std::string& title, const std::string& message)>;

    // How long a message stays shown.
    static constexpr int kShownMs = 3000;

    // What the user reads: title + ": " + message, or the message alone without a title.
    static std::string text(const std::string& title, const std::string& message);

    // Logs the message and hands it to the sink; without one it is only logged.
    void displaySnackbar(const std::string& title, const std::string& message) const;
    // The UI at start-up, tests to capture; an empty sink removes it.
    void setSink(Sink sink) { sink_ = std::move(sink); }

private:
    Sink sink_;
};

} // namespace halvoro
