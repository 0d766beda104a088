#pragma once

#include <functional>
#include <string>

namespace halvoro {

// A short message with a title that the user sees for a moment. The core only says what to
// show; the UI registers the sink that shows it.
using SnackbarSink = std::function<void(const std::string& title, const std::string& message)>;

// Shows the message through the registered sink; without one it is only logged.
void displaySnackbar(const std::string& title, const std::string& message);
// Registers the sink (the UI at start-up, tests to capture); an empty one removes it.
void setSnackbarSink(SnackbarSink sink);

} // namespace halvoro
