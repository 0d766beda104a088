#pragma once

#include "SimulatedFileTransfers.h"
#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace halvoro::boardsim {

struct MusicConfig {
    // How often a playing port reports its position, and how far it moves each time (in
    // thousandths of the song): a song lasts 1000 / step reports.
    int progressIntervalMs = 1000;
    std::int64_t progressStep = 50;
};

// The audio ports of a board, each a music player's output ("port", 1 when a message has none).
// COMM_AUDIO_PLAY plays: a file of the card (source 1) from the board's files, refused ("r" 1)
// when there is none; a file of the client (source 2) is answered with the transfer's key, the
// board's window ("buff") and tag, pulled by file transfer and played once it all came; other
// sources are taken as they are. A play request sets the port's play mode, but for a pushed file,
// which comes without one. While a port plays it reports COMM_AUDIO_PROGRESS every
// interval; at the end of a pushed file it asks the client for the next one (COMM_AUDIO_NEXT,
// "next" 1); a card file then starts again under repeat one or repeat all, and stops otherwise.
// COMM_AUDIO_GET_INFO is answered with the port's state, PAUSE, RESUME (refused without a song),
// PLAY_MODE, SET_OPTIONS and SEEK as their replies say; a client's COMM_AUDIO_NEXT on a pushed
// file is passed back as the player's own request.
class SimulatedMusicPlayer : public QObject {
    Q_OBJECT
public:
    using Send = std::function<void(CommandTypes type, const Json& body)>;

    SimulatedMusicPlayer(MusicConfig config, SimulatedFileTransfers& files, Send send,
                         QObject* parent = nullptr);

    // Handles an audio message; false for a type that is not its own.
    bool handle(CommandTypes type, const Json& body);
    // Moves every playing port on by one report, as the timer does.
    void step();

    // What port `port` plays, as its state reply tells it; null for a port never used.
    Json state(std::int64_t port) const;
    // The songs pushed to `port` so far, in order, as they came.
    std::vector<QByteArray> pushedSongs(std::int64_t port) const;

private:
    struct Port {
        std::int64_t songId = 0;
        std::int64_t source = 0;
        bool playing = false;
        // Whether the port has something to play (a resume needs one).
        bool loaded = false;
        std::int64_t position = 0;
        std::string path;
        std::string name;
        std::string cover;
        std::int64_t onlineSongId = 0;
        std::int64_t playMode = 0;
        std::int64_t shuffle = 0;
        Json volume = Json{{"input", 0}, {"master", 31}, {"bass", 8},  {"treble", 8},
                           {"ch1", 100}, {"ch2", 100},   {"ch3", 100}, {"ch4", 100}};
        std::vector<QByteArray> pushed;
    };

    void play(Port& port, std::int64_t number, const Json& request);
    void start(Port& port, std::int64_t source, const Json& request);
    void songEnded(Port& port, std::int64_t number);
    Json info(const Port& port, std::int64_t number) const;
    void reply(CommandTypes type, std::int64_t number, Json body, std::int64_t result = 0);

    MusicConfig config_;
    SimulatedFileTransfers& files_;
    Send send_;
    std::map<std::int64_t, Port> ports_;
    std::int64_t nextSongId_ = 1;
    QTimer ticker_;
};

} // namespace halvoro::boardsim
