#pragma once

#include "core/support/l10n/Language.h"

#include <QString>

namespace halvoro {

class Auth;
class BuildingController;
class Clock;
class ItemPresenter;
class ItemShareController;
class Snackbar;
struct ThemeColors;

// What the item sharing dialogs take from the window.
struct SharingScreensParts {
    ItemShareController& sharing;
    // Its selected building is the one shown.
    const BuildingController& buildings;
    // A new account (after a synchronisation) redraws the lists.
    const Auth& auth;
    // Draws an item's thumbnail.
    const ItemPresenter& presenter;
    // Makes the share codes.
    const Clock& clock;
    const Snackbar& snackbar;
    const ThemeColors& theme;
    Language language = Language::Persian;
};

// Puts `code` on the clipboard and says so.
void copyShareCode(const QString& code, const SharingScreensParts& parts);

} // namespace halvoro
