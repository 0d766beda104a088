/*
 * Follows a board's music player through its replies and feeds it songs from a local queue.
 * onUpdateItem drops replies for another port and hands the rest, by command type, to handlers
 * that update the playing state, source, cover and song name. Playing a local song takes two
 * steps: playSong pushes it through the item port and remembers it, then a play report with the
 * same path binds the song's data to the numbers in that report. Binding also starts a timer that
 * holds the display awake while progress reports keep refilling its countdown.
 */
#include "core/model/items/musicplayer/MusicPlayer.h"

#include "core/model/item/ItemKind.h"
#include "core/model/item/ItemPort.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/audio/AudioCommands.h"
#include "core/protocol/audio/COMM_AUDIO_GET_INFO.h"
#include "core/protocol/audio/COMM_AUDIO_PLAY.h"
#include "core/protocol/file/COMM_FTP_SCAN_PATH.h"
#include "core/support/AppLogger.h"
#include "core/support/ClockTimer.h"
#include "core/support/JsonRead.h"

#include <QRandomGenerator>

#include <algorithm>
#include <stdexcept>

namespace halvoro {

HALVORO_ITEM_KIND(musicPlayer, MusicPlayer);

namespace {

constexpr std::int64_t kMusicPlayerAwakeTickMs = 1000;
constexpr std::int64_t kMusicPlayerLastPosition = 1000;

// The entry at queue place `index`, or null.
PlayingSong* musicPlayerEntryAt(std::vector<PlayingSong>& queue, std::int64_t index) {
    // Matched by the song's own index, not by its place in the vector. The pointer found is good
    // only until the vector changes.
    const auto found = std::find_if(queue.begin(), queue.end(), [index](const PlayingSong& entry) {
        return entry.song.index == index;
    });
    return found == queue.end() ? nullptr : &*found;
}

// The song to play after `current` by `mode`, going on (`forward`) or back; none at the end of
// the list or once shuffling has played every song. Every entry of the current song's path
// counts as played from now on.
std::optional<Song> musicPlayerNextInQueue(std::vector<PlayingSong>& queue,
                                           const std::string& currentPath, PlayModeType mode,
                                           bool forward) {
    // Songs are matched by path. A current song that is not in the queue gives none in every mode,
    // repeat_one included.
    const auto current = std::find_if(queue.begin(), queue.end(), [&](const PlayingSong& entry) {
        return entry.song.path == currentPath;
    });
    if (current == queue.end()) return std::nullopt;
    const Song currentSong = current->song;
    for (PlayingSong& entry : queue)
        if (entry.song.path == currentPath) entry.played = true;

    const std::int64_t step = forward ? 1 : -1;
    const std::int64_t last = std::int64_t(queue.size()) - 1;
    switch (mode) {
    case PlayModeType::repeat_one:
        return currentSong;
    case PlayModeType::list:
        // There is no wrapping here: with indices 0 to 4, going on from 4 looks for 5, finds no
        // entry and ends the list.
        if (PlayingSong* entry = musicPlayerEntryAt(queue, currentSong.index + step))
            return entry->song;
        return std::nullopt;
    case PlayModeType::repeat_all: {
        // Wraps at both ends, taking the indices to run from 0 to size - 1: with five songs, 4
        // goes on to 0 and 0 goes back to 4.
        std::int64_t index = currentSong.index + step;
        if (index > last) index = 0;
        if (index < 0) index = last;
        if (PlayingSong* entry = musicPlayerEntryAt(queue, index)) return entry->song;
        return std::nullopt;
    }
    case PlayModeType::shuffle: {
        // The current song was marked played above, so it can't be drawn again. The direction
        // plays no part in this mode.
        std::vector<const PlayingSong*> left;
        for (const PlayingSong& entry : queue)
            if (!entry.played) left.push_back(&entry);
        if (left.empty()) return std::nullopt;
        // Sorted so that a drawn number picks by song index, whatever the order of the vector.
        std::stable_sort(left.begin(), left.end(), [](const PlayingSong* a, const PlayingSong* b) {
            return a->song.index < b->song.index;
        });
        // The bound is exclusive: with three songs left the draw is 0, 1 or 2. The check for an
        // empty list has to come first.
        return left[QRandomGenerator::global()->bounded(qsizetype(left.size()))]->song;
    }
    }
    return std::nullopt;
}

} // namespace

MusicPlayer::MusicPlayer(ItemRecord item) : Item(std::move(item)) {
    readOptions();
}

// The display lets go of a player that goes by itself.
MusicPlayer::~MusicPlayer() = default;

std::string MusicPlayer::title() const {
    return name();
}

bool MusicPlayer::talksToOwnBoard() const {
    return true;
}

// Several of these types have no case of their own in onUpdateItem, COMM_AUDIO_SEEK for one; their
// replies just redraw the player.
std::span<const CommandTypes> MusicPlayer::messageTypes() const {
    static constexpr CommandTypes types[] = {
        CommandTypes::COMM_AUDIO_PLAY,
        CommandTypes::COMM_AUDIO_PAUSE,
        CommandTypes::COMM_AUDIO_RESUME,
        CommandTypes::COMM_AUDIO_SEEK,
        CommandTypes::COMM_AUDIO_PROGRESS,
        CommandTypes::COMM_AUDIO_SET_OPTIONS,
        CommandTypes::COMM_AUDIO_GET_INFO,
        CommandTypes::COMM_AUDIO_NEXT,
        CommandTypes::COMM_AUDIO_PLAY_MODE,
        CommandTypes::COMM_AUDIO_PLAY_BY_INDEX,
        CommandTypes::COMM_AUDIO_PLAY_SCENE_MUSIC,
        CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE,
        CommandTypes::COMM_AUDIO_BT_WPS_SET,
        CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE,
        CommandTypes::COMM_AUDIO_BT_CHANGE_PIN,
        CommandTypes::COMM_AUDIO_BT_CHANGE_NAME,
        CommandTypes::COMM_AUDIO_SYNC,
        CommandTypes::COMM_AUDIO_DOWNLOAD,
        CommandTypes::COMM_AUDIO_DOWNLOAD_PROGRESS,
        CommandTypes::COMM_AUDIO_STOP_STREAM,
        CommandTypes::COMM_AUDIO_BT_KEY_REQUEST,
        CommandTypes::COMM_AUDIO_BT_KEY_RESPONSE,
        CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST,
        CommandTypes::COMM_AUDIO_BT_CONFIG_RESPONSE,
    };
    return types;
}

void MusicPlayer::onUpdateItem(const Json& json, const Command* command) {
    // Without its command a message can't be sorted by type, so the base class takes it.
    if (!command) {
        Item::onUpdateItem(json, command);
        return;
    }
    try {
        // A player on port 1 may leave its port out or send 0.
        const std::int64_t replyPort = json.is_object() ? json::integer(json, "port") : 0;
        // With `on` 2, a reply without a port counts as port 1 and is dropped; one with port 2
        // passes.
        if ((replyPort == 0 ? 1 : replyPort) != on) return;
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("player %1: reply dropped: %2").arg(id).arg(error.what()));
        return;
    }
    // Kept apart from the port check: a failure there drops the reply with no redraw, while a
    // failure here keeps what was already applied and still redraws.
    try {
        switch (command->commandType()) {
        case CommandTypes::COMM_AUDIO_GET_INFO:
            handleGetInfoCommand(json);
            // Emitted after the handler, so that receivers find the new state; when the handler
            // throws, it is not emitted.
            Q_EMIT playingInfoReported();
            break;
        case CommandTypes::COMM_AUDIO_PLAY:
            handlePlayCommand(json);
            Q_EMIT playingInfoReported();
            break;
        case CommandTypes::COMM_AUDIO_PAUSE:
            playing = false;
            break;
        case CommandTypes::COMM_AUDIO_RESUME:
            // A missing "r" reads as -1, so the player counts as resumed only on an explicit 0.
            if (json::integer(json, "r", -1) == 0) playing = true;
            break;
        case CommandTypes::COMM_AUDIO_PLAY_MODE:
            handlePlayModeCommand(json);
            break;
        case CommandTypes::COMM_AUDIO_PROGRESS:
            handleProgress(json);
            break;
        case CommandTypes::COMM_AUDIO_NEXT:
            handleNextCommand(json);
            break;
        case CommandTypes::COMM_AUDIO_DOWNLOAD_PROGRESS:
            handleDownloadProgress(json);
            break;
        case CommandTypes::COMM_AUDIO_BT_CONFIG_RESPONSE:
            if (json::integer(json, "r", -1) == 0) Q_EMIT bluetoothConfigReplied(json);
            break;
        case CommandTypes::COMM_AUDIO_BT_CHANGE_PIN:
        case CommandTypes::COMM_AUDIO_BT_CHANGE_NAME:
        case CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE:
        case CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE:
            // Passed on whatever "r" says, unlike the configuration response above, so receivers
            // also get replies where it is not 0.
            Q_EMIT bluetoothConfigReplied(json);
            break;
        default:
            break;
        }
    } catch (const std::exception& error) {
        AppLogger::d(
            QStringLiteral("player %1: reply applied in part: %2").arg(id).arg(error.what()));
    }
    updateViews();
}

void MusicPlayer::handleGetInfoCommand(const Json& json) {
    // Read whole first: a mistyped key changes nothing.
    const COMM_AUDIO_GET_INFO info = COMM_AUDIO_GET_INFO::fromJson(json);
    songId = info.id;
    // State 2 alone counts as playing; any other number clears the flag.
    playing = info.playState == 2;
    syncSupportItems = info.syncSupportItems;
    syncedPlayers = info.syncedPlayers;
    syncedItem = info.syncedItem;
    setPlayMode(info.shuffle, info.playMode);
    // A throw here leaves the reply applied in part: the song id, playing state, sync data and
    // play mode are new, while volume, source and song name stay as they were.
    if (!info.volume) throw std::invalid_argument("state without volume");
    Volume reported = Volume::fromJson(*info.volume);
    // The inputs' names are the item's own (its options), never reported.
    reported.inputs = volume.inputs;
    volume = reported;
    setSource(info.source, info.cover, info.onlineSongId);
    // Has to follow setSource, which stores both the source tested here and the online song's id.
    if (source == AudioSource::onlineLibrary) Q_EMIT onlineSongChanged();
    hasBT = info.hasBT;
    setSongName(info.name, info.path);
}

void MusicPlayer::handlePlayCommand(const Json& json) {
    const COMM_AUDIO_PLAY report = COMM_AUDIO_PLAY::fromJson(json);
    playing = true;
    setSource(report.source, report.cover, report.onlineSongId);
    setPlayMode(report.shuffle, report.playMode);
    setSongName(report.name, report.path);
    // The path must equal that of the song pushed last, so a report about some other pushed file
    // binds nothing. `localSong` is tested first because it may be unset.
    if (report.source == AudioSource::pushedFile && localSong && report.path == localSong->path)
        bindPushedSong(report.key, report.buff, report.tag);
}

void MusicPlayer::handlePlayModeCommand(const Json& json) {
    const COMM_AUDIO_PLAY_MODE mode = COMM_AUDIO_PLAY_MODE::fromJson(json);
    setPlayMode(mode.shuffle, mode.playMode);
}

void MusicPlayer::handleProgress(const Json& json) {
    const COMM_AUDIO_PROGRESS report = COMM_AUDIO_PROGRESS::fromJson(json);
    // A position outside 0 to 1000 leaves the old progress in place, but the rest of the report
    // still counts.
    if (report.position >= 0 && report.position <= kMusicPlayerLastPosition)
        progress = report.position;
    // Each report of a pushed file refills the countdown that the awake timer runs down. A report
    // from any other source sets it to 0, so the timer's next tick lets the display go.
    awakeCountdown = report.source == AudioSource::pushedFile ? kAwakeSeconds : 0;
    // The player went on to another song: what it plays now is asked again.
    if (report.id != songId) sendCommand(COMM_AUDIO_GET_INFO(on));
}

void MusicPlayer::handleNextCommand(const Json& json) {
    const COMM_AUDIO_NEXT request = COMM_AUDIO_NEXT::fromJson(json);
    if (!localSong) return;
    // A "next" of 1 goes on and any other value goes back. The call also marks the current song as
    // played in `playQueue`, which shuffling relies on.
    const std::optional<Song> next =
        musicPlayerNextInQueue(playQueue, localSong->path, playMode, request.next == 1);
    // At the end of the queue nothing is pushed and `localSong` stays the last song.
    if (next) playSong(*next);
}

void MusicPlayer::handleDownloadProgress(const Json& json) {
    const Json* songKey = json::find(json, "id");
    const Json* progressKey = json::find(json, "progress");
    // Both keys are needed and a null counts as missing, so receivers don't get a 0 that the board
    // never sent.
    if (!songKey || songKey->is_null() || !progressKey || progressKey->is_null()) return;
    Q_EMIT downloadProgressed(json::integer(json, "id"), json::integer(json, "progress"));
}

void MusicPlayer::setSource(std::int64_t playSource, const std::string& cover,
                            std::int64_t songOnline) {
    source = playSource;
    switch (playSource) {
    case AudioSource::bluetooth:
        coverImage = {PlayerCover::Kind::bluetooth, {}};
        break;
    case AudioSource::onlineLibrary:
        coverImage = {PlayerCover::Kind::online, cover};
        // Set for this source alone; a switch to another source leaves the last online id in
        // place.
        onlineSongId = songOnline;
        break;
    case AudioSource::pushedFile:
        // The pushed file's own picture, set when it was pushed.
        break;
    default:
        // Clears the picture, so that the cover of the former source does not stay on.
        coverImage = {};
        break;
    }
}

void MusicPlayer::setPlayMode(std::int64_t shuffle, std::int64_t modeNumber) {
    // A shuffle flag of 1 wins over the mode number, which is then not even checked for its range.
    if (shuffle == 1) {
        playMode = PlayModeType::shuffle;
        return;
    }
    // Checked before the cast, so a number past shuffle throws and the former mode stays.
    if (modeNumber < 0 || modeNumber > static_cast<std::int64_t>(PlayModeType::shuffle))
        throw std::out_of_range("play mode " + std::to_string(modeNumber));
    playMode = static_cast<PlayModeType>(modeNumber);
}

void MusicPlayer::setSongName(const std::string& name, const std::string& path) {
    if (!name.empty()) {
        songName = name;
        return;
    }
    // A path of the card uses "/"; one of a Windows computer "\".
    const char separator = path.find('/') != std::string::npos ? '/' : '\\';
    // "/music/a.mp3" gives "a.mp3" and "C:\songs\b.mp3" gives "b.mp3". A path without a separator
    // is taken whole, and one that ends in a separator gives an empty name.
    const auto at = path.rfind(separator);
    songName = at == std::string::npos ? path : path.substr(at + 1);
}

void MusicPlayer::sendSetOptionCommand() const {
    sendCommand(COMM_AUDIO_SET_OPTIONS(on, volume.levels()));
}

void MusicPlayer::listSdFolder(const std::string& folder) {
    sdLoading = true;
    sendCommand(COMM_FTP_SCAN_PATH(folder));
}

ItemPort* MusicPlayer::port() const {
    // Callers must test for null: without a session context playSong returns false, and binding
    // and the awake timer do nothing.
    return context ? context->items : nullptr;
}

bool MusicPlayer::playSong(const Song& song) {
    ItemPort* items = port();
    if (!items || !items->pushSong(*this, song)) return false;
    // Remembered only once the push is accepted, because play reports and requests for the next
    // song are matched against it. A refused push leaves the earlier song in place.
    localSong = song;
    return true;
}

// `localSong` must be set, as handlePlayCommand has checked before it calls this.
void MusicPlayer::bindPushedSong(std::int64_t key, std::int64_t buff, std::int64_t tag) {
    ItemPort* items = port();
    if (!items) return;
    // Read again, so that the player pulls the file as it is now.
    items->bindPushedSong(*this, key, localSong->getData(), buff, tag);
    startAwakeTimer();
}

void MusicPlayer::startAwakeTimer() {
    ItemPort* items = port();
    if (!items) return;
    items->keepDisplayAwake(*this, true);
    // A running timer is left to go on, so binding another song does not start it anew; the
    // countdown is refilled by progress reports, not here.
    if (awakeTimer_ && awakeTimer_->isActive()) return;
    if (!awakeTimer_) {
        Clock* clock = sessionClock();
        if (!clock) return;
        awakeTimer_ = std::make_unique<ClockTimer>(*clock);
    }
    // With a countdown of 3, three ticks bring it to 0 and the fourth lets the display go, one
    // tick more than the countdown says.
    awakeTimer_->start(kMusicPlayerAwakeTickMs, [this] {
        if (awakeCountdown > 0) {
            --awakeCountdown;
            return;
        }
        // Stopped before the port is told, so keepsDisplayAwake already answers false by then.
        awakeTimer_->stop();
        // Looked up again, since the port found when the timer started may be gone by this tick.
        if (ItemPort* sleepPort = port()) sleepPort->keepDisplayAwake(*this, false);
    });
}

bool MusicPlayer::keepsDisplayAwake() const {
    return awakeTimer_ && awakeTimer_->isActive();
}

void MusicPlayer::readOptions() {
    if (!hasOptions()) return;
    try {
        for (std::int64_t n = 1; n <= 4; ++n) {
            const std::string speaker = "spk" + std::to_string(n);
            const std::int64_t level = json::integer(*options, speaker + "_volume");
            const std::int64_t region = json::integer(*options, speaker + "_region_id");
            channels.push_back({level, n, region});
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("player %1 speakers cut short: %2").arg(id).arg(error.what()));
        // Speakers read before the fault stay in `channels`, but the input names below are skipped
        // as well.
        return;
    }
    // Starts at 1, so the first input keeps its name whatever the options say; `inputs[1]` takes
    // "input1_title". A title that is missing or not a text leaves that one name alone.
    for (std::size_t n = 1; n < volume.inputs.size(); ++n) {
        const Json* inputTitle = option("input" + std::to_string(n) + "_title");
        if (inputTitle && inputTitle->is_string())
            volume.inputs[n].name = inputTitle->get<std::string>();
    }
}

} // namespace halvoro
