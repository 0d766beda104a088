/*
 * Answers a client's audio commands per port and runs a clock that moves playing songs forward. A
 * command enters through handle(), which changes the port and sends its answer through reply();
 * play requests go on to play(), which either starts the song at once or first pulls a pushed file
 * and starts it when the bytes are in. start() sets the ticker going, step() advances and reports
 * each playing port, and songEnded() decides whether the port goes on. The ports and the song
 * counter are shared by these paths, and everything sent leaves through the one send_ callback.
 */
#include "SimulatedMusicPlayer.h"

#include "SimulatedKind.h"
#include "core/protocol/CommandTypes.h"

#include <algorithm>

namespace halvoro::boardsim {

namespace {

// Positions run from 0 to this value whatever the song's real length.
constexpr std::int64_t kSimulatedSongEnd = 1000;
constexpr std::int64_t kSimulatedCardSource = 1;
constexpr std::int64_t kSimulatedPushedSource = 2;
// "playMode" numbers that start a card file again at its end.
constexpr std::int64_t kSimulatedRepeatAll = 0;
constexpr std::int64_t kSimulatedRepeatOne = 1;

// Gives an empty string when the key is missing or holds something other than a string, so callers
// need no check of their own.
std::string simulatedText(const Json& body, const char* key) {
    const auto found = body.find(key);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The part of `path` after its last "/".
std::string simulatedFileName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Keeps a reference to the file transfers, which must outlive the player. The ticker is only set
// up here; it stays idle until start() runs for the first song.
SimulatedMusicPlayer::SimulatedMusicPlayer(MusicConfig config, SimulatedFileTransfers& files,
                                           Send send, QObject* parent)
    : QObject(parent), config_(config), files_(files), send_(std::move(send)) {
    ticker_.setInterval(config_.progressIntervalMs);
    connect(&ticker_, &QTimer::timeout, this, &SimulatedMusicPlayer::step);
}

bool SimulatedMusicPlayer::handle(CommandTypes type, const Json& body) {
    // Port numbers below 1 become 1, so "port" 0 and "port" 1 reach the same entry.
    const std::int64_t number = std::max<std::int64_t>(integerIn(body, "port", 1), 1);
    // The first message for a port creates it with the defaults of Port. References into a
    // std::map stay valid when other ports are added, so this one may be passed on.
    Port& port = ports_[number];
    switch (type) {
    case CommandTypes::COMM_AUDIO_PLAY:
        play(port, number, body);
        return true;
    case CommandTypes::COMM_AUDIO_GET_INFO:
        reply(type, number, info(port, number));
        return true;
    case CommandTypes::COMM_AUDIO_PAUSE:
        // The position and the song stay, so a later resume goes on from the same place.
        port.playing = false;
        reply(type, number, Json::object());
        return true;
    case CommandTypes::COMM_AUDIO_RESUME:
        // Without a loaded song the port stays silent and the answer carries "r" 1.
        port.playing = port.loaded;
        reply(type, number, Json::object(), port.loaded ? 0 : 1);
        return true;
    case CommandTypes::COMM_AUDIO_PLAY_MODE:
        // A key left out keeps the current value, so either setting can be changed alone; the
        // answer shows both.
        port.playMode = integerIn(body, "playMode", port.playMode);
        port.shuffle = integerIn(body, "shuffle", port.shuffle);
        reply(type, number, Json{{"playMode", port.playMode}, {"shuffle", port.shuffle}});
        return true;
    case CommandTypes::COMM_AUDIO_SET_OPTIONS:
        // Only the levels named in the request change, and the answer lists all eight.
        for (const char* key : {"input", "master", "bass", "treble", "ch1", "ch2", "ch3", "ch4"})
            port.volume[key] = integerIn(body, key, port.volume[key].get<std::int64_t>());
        reply(type, number, port.volume);
        return true;
    case CommandTypes::COMM_AUDIO_SEEK:
        // Keeps the position within the song: a seek to 1500 lands on 1000, and the next step of a
        // playing port then reports 1000 and ends the song.
        port.position = std::clamp<std::int64_t>(integerIn(body, "position", port.position), 0,
                                                 kSimulatedSongEnd);
        reply(type, number, Json{{"position", port.position}});
        return true;
    case CommandTypes::COMM_AUDIO_NEXT:
        // A pushed file's next song is the client's to choose: the player asks for it.
        if (port.source == kSimulatedPushedSource)
            send_(CommandTypes::COMM_AUDIO_NEXT,
                  Json{{"next", integerIn(body, "next", 1)}, {"port", number}, {"r", 0}});
        else
            reply(type, number, Json{{"next", integerIn(body, "next", 1)}});
        return true;
    // Reads the position without moving it; unlike the reports from step(), this answer is sent
    // for a paused port too.
    case CommandTypes::COMM_AUDIO_PROGRESS:
        reply(type, number,
              Json{{"position", port.position},
                   {"source", port.source},
                   {"id", port.songId},
                   {"path", port.path}});
        return true;
    default:
        return false;
    }
}

// Chooses by source: a card file must exist, a pushed file has to be fetched first, and any other
// source starts without a check.
void SimulatedMusicPlayer::play(Port& port, std::int64_t number, const Json& request) {
    const std::int64_t source = integerIn(request, "source", kSimulatedCardSource);
    const std::string path = simulatedText(request, "path");
    // The refusal comes before any change to the port, so a song already playing there goes on.
    if (source == kSimulatedCardSource && !files_.store().exists(QString::fromStdString(path))) {
        reply(CommandTypes::COMM_AUDIO_PLAY, number, Json{{"source", source}, {"path", path}}, 1);
        return;
    }
    if (source != kSimulatedPushedSource) {
        // A list comes with the play mode to play it in; a pushed file keeps the port's.
        port.playMode = integerIn(request, "playMode", port.playMode);
        port.shuffle = integerIn(request, "shuffle", port.shuffle);
        // Started before the answer is built, so that info() describes the new song and its id.
        start(port, source, request);
        reply(CommandTypes::COMM_AUDIO_PLAY, number, info(port, number));
        return;
    }
    // The player pulls the file under the client's key; it plays once it has all of it.
    const std::int64_t key = integerIn(request, "key", 0);
    // The old song stops reporting while the new file is on its way; start() sets the port playing
    // again.
    port.playing = false;
    // The request is copied into the callback because the name, cover and path are needed when the
    // file is complete, after this call may have returned. The port is looked up again by its
    // number, and the bytes are kept before the song starts.
    const quint32 tag = files_.pull(key, integerIn(request, "size", 0),
                                    [this, number, request](const QByteArray& bytes) {
                                        Port& pulled = ports_[number];
                                        pulled.pushed.push_back(bytes);
                                        start(pulled, kSimulatedPushedSource, request);
                                    });
    // This answer accepts the transfer and gives the client what it needs to send the file: the
    // key, the window and the tag. It has no song id, as start() gives one out later.
    reply(CommandTypes::COMM_AUDIO_PLAY, number,
          Json{{"source", source},
               {"path", path},
               {"name", ""},
               {"key", key},
               {"buff", files_.window()},
               {"tag", tag},
               {"playMode", port.playMode},
               {"shuffle", port.shuffle}});
}

// Replaces the port's song from the request; play mode, shuffle and volume are left as they are.
void SimulatedMusicPlayer::start(Port& port, std::int64_t source, const Json& request) {
    // The counter is shared by all ports, so two songs never get the same id, even when the same
    // file is played again.
    port.songId = nextSongId_++;
    port.source = source;
    port.path = simulatedText(request, "path");
    port.name = simulatedText(request, "name");
    // Only a card path gives a fallback name: "/music/a.mp3" becomes "a.mp3". Other sources keep
    // the empty name.
    if (port.name.empty() && source == kSimulatedCardSource)
        port.name = simulatedFileName(port.path);
    port.cover = simulatedText(request, "cover");
    port.onlineSongId = integerIn(request, "onlineSongId", 0);
    port.position = 0;
    port.playing = true;
    port.loaded = true;
    // A ticker already running for another port is left alone, since starting it again would put
    // off that port's next report.
    if (!ticker_.isActive()) ticker_.start();
}

void SimulatedMusicPlayer::step() {
    bool anyPlaying = false;
    for (auto& [number, port] : ports_) {
        if (!port.playing) continue;
        // Capped at the end: with a step of 50, a port at 980 reports 1000, not 1030.
        port.position = std::min(port.position + config_.progressStep, kSimulatedSongEnd);
        send_(CommandTypes::COMM_AUDIO_PROGRESS, Json{{"position", port.position},
                                                      {"source", port.source},
                                                      {"id", port.songId},
                                                      {"path", port.path},
                                                      {"port", number},
                                                      {"r", 0}});
        // Comes after the report, so the client sees position 1000 before songEnded() sets it back
        // to 0.
        if (port.position >= kSimulatedSongEnd) songEnded(port, number);
        // Read after songEnded(), which may have stopped the port; a song that repeats keeps the
        // ticker running.
        anyPlaying = anyPlaying || port.playing;
    }
    if (!anyPlaying) ticker_.stop();
}

// Rewinds the port first in every case, then settles whether it plays on.
void SimulatedMusicPlayer::songEnded(Port& port, std::int64_t number) {
    port.position = 0;
    if (port.source == kSimulatedPushedSource) {
        port.playing = false;
        // A finished pushed file cannot be resumed: a resume is refused until another song starts
        // on the port.
        port.loaded = false;
        send_(CommandTypes::COMM_AUDIO_NEXT, Json{{"next", 1}, {"port", number}, {"r", 0}});
        return;
    }
    // Shuffle rules out the repeat: play mode 0 with shuffle 0 starts again, play mode 0 with
    // shuffle 1 stops.
    const bool repeats = port.shuffle == 0 && (port.playMode == kSimulatedRepeatAll ||
                                               port.playMode == kSimulatedRepeatOne);
    // A stopped card file stays loaded, so a resume is still accepted and begins at position 0.
    port.playing = port.source == kSimulatedCardSource && repeats;
}

// The full state of a port, shared by the play answer, the info answer and state(). "playState" is
// 2 while playing and 1 otherwise, whether paused, ended or never started.
Json SimulatedMusicPlayer::info(const Port& port, std::int64_t number) const {
    return Json{{"id", port.songId},
                {"playState", port.playing ? 2 : 1},
                {"position", port.position},
                {"source", port.source},
                {"path", port.path},
                {"name", port.name},
                {"cover", port.cover},
                {"onlineSongId", port.onlineSongId},
                {"playMode", port.playMode},
                {"shuffle", port.shuffle},
                {"volume", port.volume},
                {"hasBT", true},
                {"syncSupportItems", Json::array()},
                {"syncedPlayers", Json::array()},
                {"syncedItem", -1},
                {"sync", false},
                {"port", number}};
}

Json SimulatedMusicPlayer::state(std::int64_t port) const {
    // Looked up with find, so that asking about a port does not create it.
    const auto found = ports_.find(port);
    return found == ports_.end() ? Json() : info(found->second, port);
}

std::vector<QByteArray> SimulatedMusicPlayer::pushedSongs(std::int64_t port) const {
    const auto found = ports_.find(port);
    return found == ports_.end() ? std::vector<QByteArray>{} : found->second.pushed;
}

// Takes the body by value and writes "port" and "r" last, so they replace any such keys the caller
// put in.
void SimulatedMusicPlayer::reply(CommandTypes type, std::int64_t number, Json body,
                                 std::int64_t result) {
    body["port"] = number;
    body["r"] = result;
    send_(type, body);
}

} // namespace halvoro::boardsim
