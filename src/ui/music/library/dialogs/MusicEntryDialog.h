#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/music/library/LibraryList.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace halvoro {

class Building;
class CircularProgress;
class MusicCardImage;
class MusicFollowingButtonWidget;
class MusicPlayBarWidget;
class MusicPlayer;
class MusicSecondCardWidget;

// The frame the album, artist and playlist dialogs share: titled with the building's current
// player, a banner with the entry's cover, an optional follow button, the entry's own sections,
// the "Songs" heading and the songs, paged; the player's play bar under them while it has a song.
// A tap on a song plays it with every song loaded so far.
class MusicEntryDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    struct Banner {
        std::shared_ptr<MusicCardImage> cover{};
        QString title{};
        std::optional<QString> subTitle{};
    };
    // Sends one follow toggle; `done` gets the service's new state, none when it did not say.
    using FollowRequest =
        std::function<void(const MusicManager&, std::function<void(std::optional<bool>)> done)>;

    LibraryList<Song>& songs() { return songs_; }
    // None when the entry cannot be followed.
    MusicFollowingButtonWidget* followButton() const { return followButton_; }
    bool following() const { return following_; }
    MusicPlayBarWidget* playBar() const { return playBar_; }
    QLabel* songsHeading() const { return songsHeading_; }
    // Until the first page of songs (and what else the entry waits for) has been answered, the
    // dialog shows only a progress indicator in its middle.
    bool loaded() const { return loaded_; }
    CircularProgress* loadingIndicator() const { return loading_; }

protected:
    MusicEntryDialog(std::shared_ptr<Building> building, const MusicLibraryParts& parts,
                     SongsQuery query, const Banner& banner, QWidget* parent);

    // Shows the follow button in `following` state; a press sends `request` unless one runs.
    void addFollowButton(bool following, FollowRequest request);
    // Where an entry's own sections go, between the follow button and the songs' heading.
    QVBoxLayout* sections() const { return sections_; }
    // A held song card, pressed at `at` (screen position): the song's playlists by default.
    virtual void songHeld(const Song& song, QPoint at);
    // The first answer for the songs has come, whatever it held: the dialog is loaded, unless
    // the entry waits for more and calls setLoaded() itself.
    virtual void firstPageCame() { setLoaded(true); }
    void setLoaded(bool loaded);
    // Empties the songs and shows the progress indicator until page 1 is answered; page 1 is asked
    // at once unless held, then on releaseSongs().
    void reloadSongs(bool hold);
    void releaseSongs();

    const std::shared_ptr<Building>& building() const { return building_; }
    const MusicLibraryParts& parts() const { return parts_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* songCard(const Song& song);
    void fetchSongs(const std::shared_ptr<LibraryList<Song>::Model>& pages,
                    MusicManager::Done<Song> done);
    void showFollow();
    void showPlayBar();

    std::shared_ptr<Building> building_;
    MusicLibraryParts parts_;
    SongsQuery query_;
    std::shared_ptr<MusicPlayer> player_;
    AppLocalizations texts_;
    LibraryList<Song> songs_;
    MusicSecondCardWidget* banner_ = nullptr;
    QVBoxLayout* header_;
    QVBoxLayout* sections_;
    QLabel* songsHeading_;
    MusicFollowingButtonWidget* followButton_ = nullptr;
    FollowRequest followRequest_;
    bool following_ = false;
    bool followBusy_ = false;
    MusicPlayBarWidget* playBar_ = nullptr;
    CircularProgress* loading_;
    bool loaded_ = false;
    QPoint lastPress_;
    // Page 1 waits while the songs are held (a removal runs).
    bool held_ = false;
    bool firstPageCame_ = false;
    std::function<void()> heldFetch_;
};

// The heading of a dialog's section.
QLabel* musicEntryHeading(const QString& text, const ThemeColors& theme);

} // namespace halvoro
