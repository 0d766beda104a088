#pragma once

#include "core/model/music/Artist.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class ClockTimer;
class MusicPlayer;
class ServerGateway;
class Song;

// The online library's song that a player plays, as the now-playing dialog shows it.
struct NowPlayingSong {
    std::int64_t id = 0;
    // Where the player fetches it.
    std::string path;
    std::string enName;
    std::string artist;
    // The Persian names of its genres.
    std::vector<std::string> categories;
    bool likedByUser = false;
    // The library's record as it came: its artist and playlists are asked with it.
    std::shared_ptr<Song> record{};
};

// What the now-playing dialog shows beside the player's own state, and what its buttons do. One
// lives for the whole app and outlives its dialog: while the dialog is open it asks the player
// where it stands each second.
class MusicPlayingDialogController : public QObject {
    Q_OBJECT
public:
    static constexpr std::int64_t kPollMs = 1000;
    // The player's source while it plays a song of the online library.
    static constexpr std::int64_t kOnlineSource = 5;

    // The songs of the online library with this id (one at most); an empty list when the request
    // failed.
    using SongLookup = std::function<void(std::int64_t onlineSongId,
                                          std::function<void(std::vector<NowPlayingSong>)> done)>;

    // `lookup` may be empty while the app has no online library: then no song is ever shown.
    // `server` sends the likes and asks for the artist; none sends nothing. `filesBaseUrl`: where
    // the library's pictures lie.
    explicit MusicPlayingDialogController(SongLookup lookup = {}, ServerGateway* server = nullptr,
                                          std::string filesBaseUrl = {});
    // The online library's song of an id, as the library lists its best songs.
    static SongLookup libraryLookup(ServerGateway& server, std::string filesBaseUrl);
    ~MusicPlayingDialogController() override;

    // Shows `player`: follows its download and online-song reports, loads its song, and starts
    // the poll anew.
    void init(std::shared_ptr<MusicPlayer> player);
    // Reloads the shown song: none unless the player plays the online library.
    void getSong();
    // The player's download of song `id` reached `percent`: shown only for the shown song.
    void onDownloadProgress(std::int64_t id, std::int64_t percent);
    // The dialog came on screen, or went: the poll sends only while it is on screen.
    void setOpen(bool isOpen);
    // Stops the poll.
    void disposeTimer();

    // The buttons' commands to the player; its state changes only with its replies.
    void cyclePlayMode();
    void skip(bool forward);
    void playPause();
    void seek(int position);
    void setMaster(int linear);
    void download();
    void likeSong();
    // Fetches the shown song's artist; `found` gets it, unless none was found or the player
    // shows another song by then.
    void onArtistClicked(std::function<void(const Artist& artist)> found);

    const std::shared_ptr<MusicPlayer>& player() const { return player_; }
    const std::optional<NowPlayingSong>& song() const { return song_; }
    std::int64_t downloadProgress() const { return downloadProgress_; }
    // No download of the shown song runs.
    bool downloadIdle() const { return downloadProgress_ < 0 || downloadProgress_ > 99; }
    bool likeBusy() const { return likeBusy_; }
    bool artistLoading() const { return artistLoading_; }
    bool isOpen() const { return open_; }
    bool initialised() const { return initialised_; }
    bool polling() const;

Q_SIGNALS:
    void changed();

private:
    void poll();

    SongLookup lookup_;
    ServerGateway* server_;
    std::string filesBaseUrl_;
    std::shared_ptr<MusicPlayer> player_;
    std::unique_ptr<ClockTimer> timer_;
    std::optional<NowPlayingSong> song_;
    std::int64_t downloadProgress_ = -1;
    bool likeBusy_ = false;
    bool artistLoading_ = false;
    bool open_ = false;
    bool initialised_ = false;
    bool songLoading_ = false;
    // Answers of an earlier player's requests are for a player no longer shown.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

} // namespace halvoro
