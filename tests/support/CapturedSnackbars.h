/*
 * Collects snackbars through a process-wide sink, so only one instance should live at a time: its
 * destructor installs an empty sink, not the earlier one.
 */
#pragma once

#include "core/support/Snackbar.h"

#include <string>
#include <utility>
#include <vector>

// Keeps every snackbar shown during its lifetime as (title, message).
class CapturedSnackbars {
public:
    // The sink captures `this`, so the object must not be copied.
    CapturedSnackbars() {
        halvoro::setSnackbarSink([this](const std::string& title, const std::string& message) {
            shown.emplace_back(title, message);
        });
    }
    ~CapturedSnackbars() { halvoro::setSnackbarSink({}); }
    CapturedSnackbars(const CapturedSnackbars&) = delete;
    CapturedSnackbars& operator=(const CapturedSnackbars&) = delete;

    std::vector<std::pair<std::string, std::string>> shown;
};
