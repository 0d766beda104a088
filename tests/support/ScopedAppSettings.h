#pragma once

#include "core/support/AppSettings.h"

#include <string>

// Runs a test with its own values of the settings shared with the board firmware; restores the
// previous settings afterwards.
class ScopedAppSettings {
public:
    ScopedAppSettings(std::string infoLabel, std::string boardKeySuffix)
        : previous_(halvoro::appSettings()) {
        halvoro::AppSettings settings = previous_;
        settings.infoLabel = std::move(infoLabel);
        settings.boardKeySuffix = std::move(boardKeySuffix);
        halvoro::setAppSettings(settings);
    }
    ~ScopedAppSettings() { halvoro::setAppSettings(previous_); }
    ScopedAppSettings(const ScopedAppSettings&) = delete;
    ScopedAppSettings& operator=(const ScopedAppSettings&) = delete;

private:
    halvoro::AppSettings previous_;
};
