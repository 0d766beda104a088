#pragma once

#include "core/support/Snackbar.h"

#include <string>
#include <utility>
#include <vector>

// Keeps every snackbar `snackbar` shows during its lifetime as (title, message).
class CapturedSnackbars {
public:
    explicit CapturedSnackbars(halvoro::Snackbar& snackbar) : snackbar_(snackbar) {
        snackbar_.setSink([this](const std::string& title, const std::string& message) {
            shown.emplace_back(title, message);
        });
    }
    ~CapturedSnackbars() { snackbar_.setSink({}); }
    CapturedSnackbars(const CapturedSnackbars&) = delete;
    CapturedSnackbars& operator=(const CapturedSnackbars&) = delete;

    std::vector<std::pair<std::string, std::string>> shown;

private:
    halvoro::Snackbar& snackbar_;
};
