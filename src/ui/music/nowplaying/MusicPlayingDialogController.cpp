/*
 * Holds what a now-playing view shows for one player and turns its buttons into player commands.
 * init binds a player; from then on the player's signals lead to getSong, onDownloadProgress or
 * straight to changed, while a timer asks it for its progress. The song lookup, the like and the
 * artist request answer through callbacks, and each callback holds a weak pointer to generation_,
 * so an answer asked for an earlier player is dropped. The button methods use player_ without
 * testing it, so init has to run before them.
 */
#include "ui/music/nowplaying/MusicPlayingDialogController.h"

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/music/Song.h"
#include "core/protocol/audio/AudioCommands.h"
#include "core/services/music/MusicManager.h"
#include "core/support/ClockTimer.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/ServerGateway.h"
#include "core/support/Urls.h"

namespace halvoro {
MusicPlayingDialogController::MusicPlayingDialogController(SongLookup lookup, ServerGateway* server,
                                                           std::string filesBaseUrl)
    : lookup_(std::move(lookup)), server_(server), filesBaseUrl_(std::move(filesBaseUrl)) {}

MusicPlayingDialogController::SongLookup
MusicPlayingDialogController::libraryLookup(ServerGateway& server, std::string filesBaseUrl) {
    // The gateway is held by reference, so it must outlive every copy of the returned function;
    // the base URL is the function's own.
    return [&server, base = std::move(filesBaseUrl)](
               std::int64_t onlineSongId, std::function<void(std::vector<NowPlayingSong>)> done) {
        MusicManager(server, base)
            .getSongs({.sort = MusicSortType::top, .id = onlineSongId},
                      [done = std::move(done)](std::vector<Song> songs) {
                          std::vector<NowPlayingSong> shown;
                          for (Song& song : songs) {
                              // A song without categories counts as having an empty list, so it
                              // simply gets no genres.
                              std::vector<std::string> genres;
                              for (const MusicCategory& category :
                                   song.categories.value_or(std::vector<MusicCategory>{}))
                                  genres.push_back(category.faName);
                              // Braced initialisers run in the order written: the single fields
                              // are copied out first and record moves the whole song away last.
                              // Placed earlier, record would leave the other fields reading a
                              // moved-from song.
                              shown.push_back({.id = song.id,
                                               .path = song.path,
                                               .enName = song.enName,
                                               .artist = song.artist,
                                               .categories = std::move(genres),
                                               .likedByUser = song.likedByUser,
                                               .record = std::make_shared<Song>(std::move(song))});
                          }
                          done(std::move(shown));
                      });
    };
}

// Defined here because ClockTimer is only declared in the header and timer_ needs its full type to
// delete it. Destruction also releases generation_, so callbacks that arrive later see an expired
// pointer and leave the dead object alone.
MusicPlayingDialogController::~MusicPlayingDialogController() = default;

void MusicPlayingDialogController::init(std::shared_ptr<MusicPlayer> player) {
    if (player_ != player) {
        if (player_) disconnect(player_.get(), nullptr, this, nullptr);
        // Dropping the only strong reference expires the weak pointers of pending requests. Their
        // callbacks then return before clearing the busy flags, so the flags are cleared here; a
        // likeBusy_ left true would block likeSong for the new player.
        generation_ = std::make_shared<int>(0);
        song_.reset();
        songLoading_ = false;
        likeBusy_ = false;
        artistLoading_ = false;
    }
    // The player must not be null, as it is dereferenced below. When the same player comes again,
    // a lookup still under way keeps its generation and may fill song_ later.
    player_ = std::move(player);
    // A later dialog's connections replace these, as the player's single listeners would.
    disconnect(player_.get(), nullptr, this, nullptr);
    connect(player_.get(), &MusicPlayer::onlineSongChanged, this,
            &MusicPlayingDialogController::getSong);
    connect(player_.get(), &MusicPlayer::downloadProgressed, this,
            &MusicPlayingDialogController::onDownloadProgress);
    // The dialog redraws after every handled reply of the player.
    connect(player_.get(), &Item::changed, this, &MusicPlayingDialogController::changed);
    initialised_ = true;
    Q_EMIT changed();
    getSong();
    disposeTimer();
    // Without a session clock there is no timer, and the progress is never asked for.
    if (Clock* clock = player_->sessionClock()) {
        timer_ = std::make_unique<ClockTimer>(*clock);
        timer_->start(kPollMs, [this] { poll(); });
    }
}

void MusicPlayingDialogController::poll() {
    // init may start the timer before setOpen(true) is called, so open_ is tested on each tick as
    // well.
    if (!player_ || !player_->playing || !open_) return;
    player_->sendCommand(COMM_AUDIO_PROGRESS(player_->id, player_->on, player_->source));
}

bool MusicPlayingDialogController::polling() const {
    // Tells whether the timer runs, not whether commands go out: with a paused player it ticks on
    // while poll returns early.
    return timer_ && timer_->isActive();
}

void MusicPlayingDialogController::getSong() {
    const bool loadable = player_ && player_->source == kOnlineSource;
    if (!loadable || songLoading_ || !lookup_) {
        // Only one load runs at a time; a second asks for none.
        song_.reset();
    } else {
        // Set before the call, since the lookup may answer inside it and the callback clears the
        // flag.
        songLoading_ = true;
        lookup_(player_->onlineSongId,
                [this, alive = std::weak_ptr<int>(generation_)](std::vector<NowPlayingSong> songs) {
                    // Tested before any member is touched, because this may be gone by now.
                    if (alive.expired()) return;
                    songLoading_ = false;
                    if (!songs.empty()) song_ = std::move(songs.front());
                    downloadProgress_ = -1;
                    Q_EMIT changed();
                });
        // Still loading means the callback will report later, and the song shown so far stays
        // until then. If the lookup answered within the call, the flag is already false and the
        // code below reports once more.
        if (songLoading_) return;
    }
    downloadProgress_ = -1;
    Q_EMIT changed();
}

void MusicPlayingDialogController::onDownloadProgress(std::int64_t id, std::int64_t percent) {
    // A report of 40 makes downloadIdle false, so download does nothing; a report of 100 makes it
    // true again.
    if (!song_ || song_->id != id) return;
    downloadProgress_ = percent;
    Q_EMIT changed();
}

void MusicPlayingDialogController::setOpen(bool isOpen) {
    // Opening only sets the flag; the timer itself is started by init.
    open_ = isOpen;
    if (!open_) disposeTimer();
}

void MusicPlayingDialogController::disposeTimer() {
    if (timer_) timer_->stop();
}

void MusicPlayingDialogController::cyclePlayMode() {
    player_->sendCommand(
        COMM_AUDIO_PLAY_MODE::afterMode(std::int64_t(player_->playMode), player_->on));
}

void MusicPlayingDialogController::skip(bool forward) {
    // With song_ emptied, download, likeSong and onArtistClicked do nothing until a song is loaded
    // again.
    player_->sendCommand(COMM_AUDIO_NEXT(forward ? 1 : 0, player_->on));
    // The next state reply brings the new song.
    song_.reset();
    Q_EMIT changed();
}

void MusicPlayingDialogController::playPause() {
    if (player_->playing) {
        COMM_AUDIO_PAUSE pause;
        pause.port = player_->on;
        player_->sendCommand(pause);
    } else {
        COMM_AUDIO_RESUME resume;
        resume.id = 0;
        resume.port = player_->on;
        player_->sendCommand(resume);
    }
}

void MusicPlayingDialogController::seek(int position) {
    COMM_AUDIO_SEEK seekTo;
    seekTo.position = position;
    seekTo.port = player_->on;
    player_->sendCommand(seekTo);
}

void MusicPlayingDialogController::setMaster(int linear) {
    // Unlike the other buttons this changes the player's local state at once. The command below
    // takes no value, so the volume has to be set first.
    player_->volume.setMasterLog(linear);
    player_->sendSetOptionCommand();
    Q_EMIT changed();
}

void MusicPlayingDialogController::download() {
    if (!song_ || !downloadIdle()) return;
    player_->sendCommand(COMM_AUDIO_DOWNLOAD(song_->id, song_->path,
                                             song_->artist + " - " + song_->enName, player_->on));
}

void MusicPlayingDialogController::likeSong() {
    if (likeBusy_ || !song_ || !server_) return;
    likeBusy_ = true;
    Q_EMIT changed();
    server_->call(Urls::likeSong, {{"id", std::to_string(player_->onlineSongId)}}, true,
                  [this, alive = std::weak_ptr<int>(generation_)](std::optional<QByteArray> body) {
                      if (alive.expired()) return;
                      likeBusy_ = false;
                      // A failed request, unreadable text or a reply that is no object all end
                      // with msg null, which leaves the like as it was.
                      const Json reply = body ? parseJsonOrDiscarded(body->toStdString()) : Json();
                      const Json* msg = reply.is_object() ? json::find(reply, "msg") : nullptr;
                      if (msg && *msg == "ok" && song_) {
                          // The server decides the new state: liked counts only when it is exactly
                          // true, and a missing field means not liked.
                          const Json* liked = json::find(reply, "liked");
                          song_->likedByUser = liked && *liked == true;
                      }
                      Q_EMIT changed();
                  });
}

void MusicPlayingDialogController::onArtistClicked(
    std::function<void(const Artist& artist)> found) {
    if (artistLoading_ || !song_ || !song_->record || !server_) return;
    artistLoading_ = true;
    Q_EMIT changed();
    // This copy keeps the record alive during the request and marks which song was asked about.
    // The callback compares pointers, not ids, so the same song loaded again into a new record no
    // longer matches.
    const std::shared_ptr<Song> record = song_->record;
    MusicManager(*server_, filesBaseUrl_)
        .getArtist(record, [this, record, alive = std::weak_ptr<int>(generation_),
                            found = std::move(found)](std::optional<Artist> artist) {
            if (alive.expired()) return;
            artistLoading_ = false;
            // Sent before found is called, so listeners see the request as finished first; song_
            // is tested afterwards, as a listener may have changed it.
            Q_EMIT changed();
            // The player moved on to another song meanwhile: its artist is not this one.
            if (artist && song_ && song_->record == record && found) found(*artist);
        });
}

} // namespace halvoro
