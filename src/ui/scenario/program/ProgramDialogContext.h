#pragma once

#include "core/support/l10n/Language.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace halvoro {

class Auth;
class Building;
class Clock;
class ProgramActions;
class ScenarioManagement;
class Snackbar;
struct ItemScreenParts;
struct ThemeColors;

// What the program screens reach: the list, the editor, the pickers and every kind's dialog.
// The window makes it once; the help and the backups belong to other screens, and left empty,
// their buttons open nothing.
struct ProgramDialogContext {
    const ThemeColors& theme;
    // The user's language, read whenever a text shows.
    const Language& language;
    Clock& clock;
    const Snackbar& snackbar;
    const Auth& auth;
    ProgramActions& programs;
    ScenarioManagement& management;
    // What the window offers every item kind's screens (the session's services, help, pages),
    // for a kind's dialog that needs more than the above; null where there is no window.
    const ItemScreenParts* items = nullptr;
    std::function<void(const std::string& topic)> showHelp{};
    // Opens the backups of the building's programs; `onRestored` runs once programs were
    // restored to the board.
    std::function<void(QWidget* from, const std::shared_ptr<Building>& building,
                       std::function<void()> onRestored)>
        openBackup{};
};

} // namespace halvoro
