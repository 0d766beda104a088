#pragma once

#include "core/model/board/ConnectionMode.h"
#include "core/model/items/musicplayer/UsingStorage.h"
#include "core/model/music/Artist.h"
#include "core/model/music/Playlist.h"
#include "core/model/music/Song.h"
#include "core/support/PaginateModel.h"
#include "core/support/l10n/Language.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace halvoro {

class BoardSessions;
class Building;
class BuildingBoardRequests;
class ItemRenameService;
class MusicPlayer;
class ServerGateway;
class Snackbar;

// The music page's state, kept while the window lives: the building and its current player, the
// player's storage mode with the tabs it has and the one shown, and the online library's home
// lists, each fetched once. The mode views hear of another player through `playerChanged`.
class MusicPlayerPageController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        const BuildingBoardRequests& boardRequests;
        BoardSessions& boardSessions;
        ItemRenameService& renames;
        const Snackbar& snackbar;
        const Language& language;
        ServerGateway& server;
        // Where the online library's files and pictures lie (the `musicFilesBaseUrl` setting).
        std::string musicFilesBaseUrl{};
    };

    // The tabs of a storage mode, each an icon.
    enum class Tab { home, songs, artists, playlists, search, folders, favourites };
    // The page's extra actions.
    enum class Button { rename, volume, help, bluetooth };
    // How many exclusive playlists and top artists the home tab shows.
    static constexpr int kHomePlaylists = 6;
    static constexpr int kHomeArtists = 12;
    static constexpr int kSearchTab = 4;

    // `player` may be none: the building's own choice is taken then.
    MusicPlayerPageController(Parts parts, std::shared_ptr<Building> building,
                              std::shared_ptr<MusicPlayer> player);
    ~MusicPlayerPageController() override;

    // The player the page shows: `given`, else the building's current music player, else its
    // first music player; none in a building without one.
    static std::shared_ptr<MusicPlayer> choosePlayer(const Building& building,
                                                     const std::shared_ptr<MusicPlayer>& given);
    // The storage modes offered for a board on `mode`, in their order: "My Storage" only on the
    // local network, where files of this computer can be pushed.
    static std::vector<UsingStorage> storageChoices(std::optional<ConnectionMode> mode);
    static std::vector<Tab> tabsOf(UsingStorage storage);

    // The page opens for `building` (again): the player is chosen and becomes the building's,
    // the main board is asked on the local network for the links of its boards, the player for
    // its state, and the tabs start anew.
    void updatePlayerAndBuilding(std::shared_ptr<Building> building,
                                 std::shared_ptr<MusicPlayer> player);
    // The user picked `player`: it becomes the building's and is asked for its state; the tabs
    // start anew. The boards are not asked again.
    void switchPlayer(std::shared_ptr<MusicPlayer> player);
    // The player's storage mode becomes `storage`; the tabs start anew.
    void setStorage(UsingStorage storage);
    // The storage modes offered for the player's board as it is reached now.
    std::vector<UsingStorage> storageChoices() const;
    // The link of the player's board; none while it has no session.
    std::optional<ConnectionMode> playerLink() const;

    const std::shared_ptr<Building>& building() const { return building_; }
    const std::shared_ptr<MusicPlayer>& player() const { return player_; }
    std::vector<Tab> tabs() const;
    int currentTab() const { return currentTab_; }
    // Incremented each time the tabs start anew (another player or storage mode).
    int tabsGeneration() const { return tabsGeneration_; }
    void changeTab(int index);

    // Renames the player on the server; the name changes, and "done successfully" shows, only
    // once the server took it.
    void rename(const QString& name);

    // One list of the library's home: its records only, the home tab builds their cards.
    template <typename T> using HomePages = PaginateModel<T, bool>;

    // The home tab shows: the home lists still empty are fetched (one request each at a time),
    // those filled already only shown again.
    void getServerHomeContent();
    const HomePages<Song>& newSongs() const { return *newSongs_.pages; }
    const HomePages<Song>& featuredSongs() const { return *featuredSongs_.pages; }
    const HomePages<Playlist>& playlists() const { return *playlists_.pages; }
    const HomePages<Artist>& artists() const { return *artists_.pages; }

    // Shows the search tab searching the library for `text`.
    void search(const QString& text);

    const Parts& parts() const { return parts_; }

Q_SIGNALS:
    // The page redraws.
    void changed();
    // The page shows another player: the mode views take it.
    void playerChanged(const std::shared_ptr<MusicPlayer>& player);
    // The home lists are to be shown again: one arrived, or the home tab opened.
    void homeChanged();
    // The search tab is to search the library for `text`; it shows already.
    void searchRequested(const QString& text);

private:
    template <typename T> struct HomeList {
        std::shared_ptr<HomePages<T>> pages = std::make_shared<HomePages<T>>();
        bool asking = false;
    };
    // Asks for `list` through `ask` unless it holds records or is being asked for.
    template <typename T, typename Ask>
    void askHomeList(HomeList<T> MusicPlayerPageController::*list, Ask ask);
    void askPlayerState() const;
    void restartTabs();

    Parts parts_;
    std::shared_ptr<Building> building_;
    std::shared_ptr<MusicPlayer> player_;
    int currentTab_ = 0;
    int tabsGeneration_ = 0;
    HomeList<Song> newSongs_;
    HomeList<Song> featuredSongs_;
    HomeList<Playlist> playlists_;
    HomeList<Artist> artists_;
    // Answers that arrive after the controller went find it gone.
    std::shared_ptr<MusicPlayerPageController*> self_;
};

} // namespace halvoro
