#pragma once

#include "core/protocol/Command.h"

#include <array>
#include <string>
#include <vector>

namespace halvoro {

// The playback requests of a player besides play and get-info. Each names the player by "port",
// its channel on its board. Requests carry "r" -1 unless stated.

// Pauses playback. Filled by its sender.
class COMM_AUDIO_PAUSE : public Command {
public:
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_PAUSE; }
    // {"port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t port = 0;
};

// Resumes playback. Filled by its sender.
class COMM_AUDIO_RESUME : public Command {
public:
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_RESUME; }
    // {"id", "port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t id = 0;
    std::int64_t port = 0;
};

// Moves playback to `position`, in thousandths of the track (0 to 1000). Filled by its sender.
class COMM_AUDIO_SEEK : public Command {
public:
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_SEEK; }
    // {"position", "port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t position = 0;
    std::int64_t port = 0;
};

// Asks where playback stands; the reply tells it.
class COMM_AUDIO_PROGRESS : public Command {
public:
    // `id` is the player item's id, `source` the player's current source.
    COMM_AUDIO_PROGRESS(std::int64_t itemId, std::int64_t playerPort, std::int64_t playSource,
                        std::string filePath = {}, std::int64_t atPosition = 1,
                        std::optional<std::int64_t> result = std::nullopt,
                        std::optional<std::int64_t> boardTick = std::nullopt);
    // Missing or null keys read 0 ("path" ""; "r" -1), so a reply without "port" reads port 0.
    // A key of the wrong type throws json::JsonReadError.
    static COMM_AUDIO_PROGRESS fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_PROGRESS; }
    // {"source", "position", "path", "id", "port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t source = 0;
    std::int64_t position = 1;
    std::string path;
    std::int64_t id = 0;
    std::int64_t port = 0;
};

// The eight sound levels a player is set to.
struct SoundLevels {
    std::int64_t treble = 0;
    std::int64_t bass = 0;
    std::int64_t input = 0;
    std::int64_t master = 0;
    // "ch1" to "ch4".
    std::array<std::int64_t, 4> ch{};
};

// Sets a player's sound levels.
class COMM_AUDIO_SET_OPTIONS : public Command {
public:
    COMM_AUDIO_SET_OPTIONS(std::int64_t playerPort, const SoundLevels& soundLevels);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_SET_OPTIONS; }
    // {"treble", "bass", "input", "master", "ch1", "ch2", "ch3", "ch4", "port", "r", "tick",
    // "user"}.
    Json toJson() const override;

    SoundLevels levels;
    std::int64_t port = 0;
};

// Skips to the next track (`next` 1) or back to the previous one (0).
class COMM_AUDIO_NEXT : public Command {
public:
    COMM_AUDIO_NEXT(std::int64_t forward, std::int64_t playerPort,
                    std::optional<std::int64_t> result = std::nullopt,
                    std::optional<std::int64_t> boardTick = std::nullopt);
    // "next" and "port" are required integers: a missing or mistyped one throws
    // json::JsonReadError.
    static COMM_AUDIO_NEXT fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_NEXT; }
    // {"next", "port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t next = 0;
    std::int64_t port = 0;
};

// Sets how a player goes on after a track: "playMode" 0 repeat all, 1 repeat one, 2 the list
// once, while "shuffle" is 0; "shuffle" 1 plays in random order.
class COMM_AUDIO_PLAY_MODE : public Command {
public:
    // The number of the shuffle mode, which travels as "shuffle" 1.
    static constexpr std::int64_t kShuffleMode = 3;

    COMM_AUDIO_PLAY_MODE(std::int64_t mode, std::int64_t playerPort, std::int64_t shuffled,
                         std::optional<std::int64_t> result = std::nullopt,
                         std::optional<std::int64_t> boardTick = std::nullopt);
    // The request of the play-mode button, which cycles repeat all, repeat one, list and shuffle
    // (0 to 3) from the player's `currentMode`.
    static COMM_AUDIO_PLAY_MODE afterMode(std::int64_t currentMode, std::int64_t playerPort);
    // "playMode", "shuffle" and "port" are required integers: a missing or mistyped one throws
    // json::JsonReadError.
    static COMM_AUDIO_PLAY_MODE fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_PLAY_MODE; }
    // {"playMode", "shuffle", "port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t playMode = 0;
    std::int64_t shuffle = 0;
    std::int64_t port = 0;
};

// Makes the players `syncedPlayers` (item ids) follow this one; an empty list ends that.
class COMM_AUDIO_SYNC : public Command {
public:
    COMM_AUDIO_SYNC(std::int64_t playerPort, bool on, std::vector<std::int64_t> players);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_SYNC; }
    // {"port", "sync", "r", "syncedPlayers", "tick", "user"}: the firmware's order.
    Json toJson() const override;

    std::int64_t port = 0;
    bool sync = false;
    std::vector<std::int64_t> syncedPlayers;
};

// Has the player store an online song on its card. Sent with "r" 0.
class COMM_AUDIO_DOWNLOAD : public Command {
public:
    // `name` is the artist, " - " and the song's English name.
    COMM_AUDIO_DOWNLOAD(std::int64_t songId, std::string songUrl, std::string songName,
                        std::int64_t playerPort);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_DOWNLOAD; }
    // {"id", "url", "name", "port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t id = 0;
    std::string url;
    std::string name;
    std::int64_t port = 0;
};

// Ends a live stream to a player; `id` is the player item's id. Filled by its sender.
class COMM_AUDIO_STOP_STREAM : public Command {
public:
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_STOP_STREAM; }
    // {"id", "port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t id = 0;
    std::int64_t port = 0;
};

} // namespace halvoro
