#pragma once

#include "core/support/l10n/Language.h"
#include "ui/music/nowplaying/MusicPlayingDialogController.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolButton;

namespace halvoro {

class MusicPlayer;
class NetworkImageClient;
class Song;
struct ThemeColors;

struct NowPlayingParts {
    const ThemeColors& theme;
    const Language& language;
    // The app's one controller of the dialog.
    MusicPlayingDialogController& controller;
    // The signed-in account is a guest: it may fetch a song to the card but not like or collect.
    bool guest = false;
    // Loads an online song's cover; none shows the disc.
    NetworkImageClient* images = nullptr;
    // The music page's search for a genre's Persian name; none says it is not available yet.
    std::function<void(const std::string& persianName)> search{};
    // The online library's dialogs of the shown song's artist and of the user's playlists to
    // add the song to; none says they are not available yet.
    std::function<void(QWidget* from, const Artist& artist)> openArtist{};
    std::function<void(QWidget* from, const Song& song)> openSongPlaylists{};
};

// The large view of what a player plays: its cover, song, genres, position, the play-mode,
// previous, play/pause and next buttons, its master volume and equaliser, and for a song of the
// online library its download, like and add-to-playlist buttons. What it shows follows the
// player's reports; its buttons only send commands.
class MusicPlayingDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    static constexpr int kSeekMax = 1000;
    static constexpr int kMasterMax = 60;
    // The largest frame: the screen's size up to this.
    static constexpr QSize kMaxSize{1000, 800};

    MusicPlayingDialog(std::shared_ptr<MusicPlayer> player, const NowPlayingParts& parts);
    ~MusicPlayingDialog() override;

    QRect placement(QSize area) const override;

    QLabel* syncBanner() const { return syncBanner_; }
    QPushButton* syncSettingsButton() const { return syncSettings_; }
    const std::vector<QPushButton*>& genreChips() const { return chips_; }
    QToolButton* downloadButton() const { return download_; }
    QToolButton* likeButton() const { return like_; }
    QToolButton* playlistButton() const { return playlist_; }
    QProgressBar* downloadBar() const { return downloadBar_; }
    QLabel* songName() const { return songName_; }
    QPushButton* artistButton() const { return artist_; }
    QSlider* seekSlider() const { return seek_; }
    QToolButton* playModeButton() const { return playMode_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* playPauseButton() const { return playPause_; }
    QToolButton* nextButton() const { return next_; }
    // The control row's equaliser, and the one beside the master slider for Bluetooth.
    QToolButton* equalizerButton() const { return equalizer_; }
    QToolButton* volumeEqualizerButton() const { return volumeEqualizer_; }
    QSlider* masterSlider() const { return master_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void showCover();
    void showChips();
    void notAvailable(const QString& title);

    std::shared_ptr<MusicPlayer> player_;
    NowPlayingParts parts_;
    // The controller usually outlives the dialog; closing tells it, when it is still there.
    QPointer<MusicPlayingDialogController> controller_;
    QBoxLayout* halves_;
    QLabel* syncBanner_;
    QPushButton* syncSettings_;
    QWidget* coverBox_;
    QBoxLayout* chipRow_;
    std::vector<QPushButton*> chips_;
    std::vector<std::string> chipNames_;
    QToolButton* download_;
    QToolButton* like_;
    QToolButton* playlist_;
    QProgressBar* downloadBar_;
    QLabel* songName_;
    QPushButton* artist_;
    QSlider* seek_;
    QWidget* controls_;
    QToolButton* playMode_;
    QToolButton* previous_;
    QToolButton* playPause_;
    QToolButton* next_;
    QToolButton* equalizer_;
    QSlider* master_;
    QToolButton* volumeEqualizer_;
    // What the cover shows now, so that it is made again only when that changes.
    QString coverShown_;
};

// Opens the now-playing dialog of `player` over the window of `from`: the play bar's opener.
MusicPlayingDialog* openNowPlaying(QWidget* from, std::shared_ptr<MusicPlayer> player,
                                   const NowPlayingParts& parts);

} // namespace halvoro
