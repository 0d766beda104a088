#pragma once

#include "core/support/l10n/Language.h"

#include <string>

namespace halvoro {

class NetworkImageClient;
class PackageService;
class Snackbar;
struct ThemeColors;

// What the package screens take from the window.
struct PackageScreensParts {
    PackageService& service;
    // Short messages at the bottom of the window.
    const Snackbar& snackbar;
    const ThemeColors& theme;
    Language language = Language::Persian;
    // The maker's web site, host of the product pictures.
    std::string webSite{};
    // Loads the product pictures; null: a plain box stands in.
    NetworkImageClient* images = nullptr;
};

} // namespace halvoro
