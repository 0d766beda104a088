#pragma once

#include "core/support/l10n/Language.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace halvoro {

class Building;
class Clock;
class GuestService;
class Snackbar;
class UsersService;
struct ThemeColors;

// What the guest dialogs take from the window.
struct GuestScreensParts {
    GuestService& service;
    UsersService& users;
    Clock& clock;
    const Snackbar& snackbar;
    const ThemeColors& theme;
    Language language;
    // Keeps the current page through the synchronisation the server asks after a guest is
    // added or removed.
    std::function<void()> holdPage{};
    // Opens the user dialog for a new guest access level of the building over `from`; `done`
    // runs when that dialog reports it is done.
    std::function<void(QWidget* from, const std::shared_ptr<Building>& building,
                       std::function<void()> done)>
        openCreateGuest{};
};

} // namespace halvoro
