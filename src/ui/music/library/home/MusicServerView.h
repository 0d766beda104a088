#pragma once

#include "ui/music/library/MusicLibraryParts.h"

#include <QStackedWidget>

#include <functional>

namespace halvoro {

class MusicPlayerPageController;
class ServerHomeTab;

// The library's tabs beside its home, each made by its own screen; a tab not given shows that it
// is not available yet.
struct MusicServerTabs {
    using Make = std::function<QWidget*(MusicPlayerPageController& page, QWidget* parent)>;
    Make makeSongsTab{};
    Make makeArtistsTab{};
    Make makePlaylistsTab{};
    // Searches for what the page's `searchRequested` asks.
    Make makeSearchTab{};
};

// The music page's body while its player plays from the online library: home, songs, artists,
// playlists and search, the one the page's tab bar chose in front (no swipe moves them). Each tab
// keeps its state while another shows.
class MusicServerView : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr int kHomeTab = 0;

    MusicServerView(MusicPlayerPageController& page, const MusicLibraryParts& library,
                    const MusicServerTabs& tabs, QWidget* parent = nullptr);

    ServerHomeTab* home() const { return home_; }

private:
    ServerHomeTab* home_;
};

} // namespace halvoro
