#pragma once

#include "core/support/l10n/Language.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace halvoro {

class Clock;
class MusicPlayer;
class ServerGateway;
class Volume;
struct ThemeColors;

// What the scene music dialogs take of the window.
struct ScenarioMusicParts {
    const ThemeColors& theme;
    const Language& language;
    // The online library's playlists are asked of it.
    ServerGateway& server;
    Clock& clock;
    // Opens the player's volume sheet over `from` for a scene's sound settings, each change sent
    // to the player at once; none: the equalizer button is disabled.
    std::function<void(QWidget* from, const std::shared_ptr<MusicPlayer>& player, Volume& volume)>
        openVolumeSheet{};
    // Where the online library's files and pictures lie (the `musicFilesBaseUrl` setting).
    std::string musicFilesBaseUrl{};
};

} // namespace halvoro
