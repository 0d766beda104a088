#pragma once

#include "core/support/Snackbar.h"

#include <QObject>

#include <string>
#include <utility>
#include <vector>

// Keeps every snackbar `snackbar` shows during its lifetime as (title, message).
class CapturedSnackbars {
public:
    explicit CapturedSnackbars(const halvoro::Snackbar& snackbar) {
        QObject::connect(&snackbar, &halvoro::Snackbar::shown, &receiver_,
                         [this](const std::string& title, const std::string& message) {
                             shown.emplace_back(title, message);
                         });
    }
    CapturedSnackbars(const CapturedSnackbars&) = delete;
    CapturedSnackbars& operator=(const CapturedSnackbars&) = delete;

    std::vector<std::pair<std::string, std::string>> shown;

private:
    // Its end disconnects the capture.
    QObject receiver_;
};
