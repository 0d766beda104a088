#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/music/library/LibraryList.h"
#include "ui/music/library/MusicLibraryParts.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QHBoxLayout;

namespace halvoro {

class Building;
class Carousel;

// The label of a list kind, as the sort picker and the playlists' switch show it.
QString musicSortTitle(MusicSortType sort, Language language);

// What the library's tabs share: a paged main list under a carousel of the featured records
// (a shimmering slide until they come), which are asked once and never paged. The tab keeps its
// lists, its choice and its scroll place while other tabs are shown.
class ServerLibraryTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCarouselHeight = 200;
    static constexpr int kSlideWidth = 350;
    static constexpr int kPlaceholders = 24;
    static constexpr int kTrailingRoom = 50;
    // The content is never wider than this, and centred.
    static constexpr int kMaxContentWidth = 1300;

    Carousel* carousel() const { return carousel_; }
    PagedListView* view() const { return view_; }

protected:
    ServerLibraryTab(QWidget* parent, std::shared_ptr<Building> building,
                     const MusicLibraryParts& parts);

    // The width the cards are sized for.
    static int contentWidth();
    // Puts the main list's view under the tab's bar, the carousel and (when given) the title row
    // over its cells, and its stand-ins.
    void setUpView(PagedListView* view, QWidget* titleRow, std::function<QWidget*()> standIn,
                   bool trailingRoom);
    // The featured slides: the shimmering stand-in while there are none.
    void showSlides(std::vector<QWidget*> slides);
    // The row of the title at one end and `action` at the other.
    QWidget* titleRow(const QString& title, QWidget* action);
    // The title row with `button`, labelled with the `shown` sort, opening the "Sort by" picker
    // of `choices`; `picked` hears the choice.
    QWidget* sortTitleRow(const QString& title, QPushButton* button, MusicSortType shown,
                          std::vector<MusicSortType> choices,
                          std::function<void(MusicSortType)> picked);

    std::shared_ptr<Building> building_;
    MusicLibraryParts parts_;
    AppLocalizations texts_;
    QHBoxLayout* bar_;

private:
    Carousel* carousel_;
    PagedListView* view_ = nullptr;
};

// The Songs tab: featured songs, then every new song by the chosen sort, each playing within the
// list it shows in.
class ServerMusicsTab : public ServerLibraryTab {
    Q_OBJECT
public:
    ServerMusicsTab(QWidget* parent, std::shared_ptr<Building> building,
                    const MusicLibraryParts& parts);

    MusicSortType sort() const { return sort_; }
    // Empties the main list and asks page 1 of `sort`; the featured songs stay.
    void setSort(MusicSortType sort);
    QPushButton* sortButton() const { return sortButton_; }
    const LibraryList<Song>& list() const { return *list_; }
    const std::vector<Song>& specials() const { return specials_->models; }

private:
    QWidget* card(const Song& song);
    void showSpecials();

    MusicSortType sort_ = MusicSortType::newest;
    QPushButton* sortButton_;
    std::unique_ptr<LibraryList<Song>> list_;
    std::shared_ptr<LibraryList<Song>::Model> specials_;
};

// The Artists tab: featured artists, then every artist by the chosen sort; a card opens its
// artist.
class ServerArtistsTab : public ServerLibraryTab {
    Q_OBJECT
public:
    ServerArtistsTab(QWidget* parent, std::shared_ptr<Building> building,
                     const MusicLibraryParts& parts);

    MusicSortType sort() const { return sort_; }
    void setSort(MusicSortType sort);
    QPushButton* sortButton() const { return sortButton_; }
    const LibraryList<Artist>& list() const { return *list_; }
    const std::vector<Artist>& specials() const { return specials_->models; }

private:
    void showSpecials();

    MusicSortType sort_ = MusicSortType::newest;
    QPushButton* sortButton_;
    std::unique_ptr<LibraryList<Artist>> list_;
    std::shared_ptr<LibraryList<Artist>::Model> specials_;
};

// The Playlists tab: the best playlists or the user's own ("My Lists"), featured ones above;
// the user's own carry edit and delete buttons, and "Add" makes a new one. While the first page
// or the featured ones load, or a deletion runs, "Add" is off and no further page is asked.
class ServerPlaylistsTab : public ServerLibraryTab {
    Q_OBJECT
public:
    // Opens the playlist editor over `from` for a new playlist (none) or to rename one; `done`
    // hears whether it saved.
    using EditPlaylistOpener = std::function<void(QWidget* from, std::optional<Playlist> playlist,
                                                  std::function<void(bool saved)> done)>;

    ServerPlaylistsTab(QWidget* parent, std::shared_ptr<Building> building,
                       const MusicLibraryParts& parts, EditPlaylistOpener openEditPlaylist);

    // `top` ("Best") or `mine` ("My Lists"): empties the list and asks its page 1, even when it is
    // the kind shown.
    void showKind(MusicSortType kind);
    MusicSortType kind() const { return kind_; }
    bool busy() const;
    QPushButton* bestButton() const { return best_; }
    QPushButton* mineButton() const { return mine_; }
    QPushButton* addButton() const { return add_; }
    const LibraryList<Playlist>& list() const { return *list_; }
    const std::vector<Playlist>& specials() const { return specials_->models; }
    // Opens the editor for a new playlist or to rename `playlist`; a save reloads the list.
    void addPlaylist(std::optional<Playlist> playlist = std::nullopt);
    // Asks "Are you sure to delete the playlist?"; on "Ok" deletes it and, when the service says
    // so, reloads the list.
    void deletePlaylist(std::int64_t id);

private:
    void resetPlaylists();
    void refreshBusy();
    void showSpecials();
    // The user's own playlist's edit and delete buttons; none for any other.
    QWidget* configTail(const Playlist& playlist);

    EditPlaylistOpener openEditPlaylist_;
    MusicSortType kind_ = MusicSortType::top;
    QPushButton* best_;
    QPushButton* mine_;
    QPushButton* add_;
    bool specialsLoading_ = true;
    bool deleting_ = false;
    // A further page asked while busy, sent when the tab is free again.
    std::function<void()> heldPage_;
    std::unique_ptr<LibraryList<Playlist>> list_;
    std::shared_ptr<LibraryList<Playlist>::Model> specials_;
};

} // namespace halvoro
