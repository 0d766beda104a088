#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/UiText.h"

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

// What the package screens say to anyone but device staff.
inline QString packagesNotAllowedText(Language language) {
    return textIn(language, "فقط کارکنان دستگاه ها به پکیج ها دسترسی دارند",
                  "Only device staff may manage packages", "يدير الحزم موظفو الأجهزة فقط");
}

} // namespace halvoro
