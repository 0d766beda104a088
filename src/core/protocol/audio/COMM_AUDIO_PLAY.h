#pragma once

#include "core/protocol/Command.h"
#include "core/protocol/audio/SongFile.h"

#include <optional>
#include <string>
#include <vector>

namespace halvoro {

// Source codes of a player ("source").
namespace AudioSource {
inline constexpr std::int64_t sdCard = 1;
inline constexpr std::int64_t pushedFile = 2;
inline constexpr std::int64_t bluetooth = 3;
inline constexpr std::int64_t onlineLibrary = 5;
inline constexpr std::int64_t liveStream = 6;
inline constexpr std::int64_t serverRecording = 7;
} // namespace AudioSource

// Starts playback of a song or a list on a player; the player reports what it now plays with
// the same message. Requests are filled field by field, or from a song by `initWithSongFile`.
class COMM_AUDIO_PLAY : public Command {
public:
    // The player plays at most this many songs of a list before and after the current one.
    static constexpr std::int64_t kListWindow = 24;

    explicit COMM_AUDIO_PLAY(std::int64_t playerPort,
                             std::optional<std::int64_t> result = std::nullopt,
                             std::optional<std::int64_t> boardTick = std::nullopt);

    // A player's report. Missing or null keys take their defaults ("port" and "source" 1, an
    // empty "listArray"); every "%20" of "name" becomes a blank; the stream and recording keys
    // are not read. A key of the wrong type throws json::JsonReadError.
    static COMM_AUDIO_PLAY fromJson(const Json& json);

    // Fills the request from `song` by its file type. `musicSize` is the size of the audio data
    // of a file of this computer (the caller reads the file); other types ignore it.
    COMM_AUDIO_PLAY& initWithSongFile(const SongFile& song, std::int64_t musicSize = 0);
    // The part of "listArray" the player is sent: up to 24 songs before "onlineSongId" and 23
    // after it; the first 23 when it is not in the list; empty without a list.
    std::vector<std::int64_t> prepareList() const;

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_PLAY; }
    // {"id", "onlineSongId", "listId", "listType", "listArray", "port", "key", "length",
    // "shuffle", "playMode", "index", "size", "path", "cover", "name", "source", "dir", "buff",
    // "tag", "fileSize", "tagSize", "channels", "sampleRate", "bitPerSample", "udpPort",
    // "serverFolder", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t id = 0;
    std::int64_t onlineSongId = 0;
    std::int64_t listId = 0;
    std::int64_t listType = 0;
    // Null until set: a request without a list says so.
    std::optional<std::vector<std::int64_t>> listArray;
    std::int64_t port = 0;
    // The file transfer of a pushed file.
    std::int64_t key = 0;
    std::int64_t length = 0;
    std::int64_t shuffle = 0;
    std::int64_t playMode = 0;
    std::int64_t index = 0;
    std::int64_t size = 0;
    std::string path;
    std::string cover;
    std::string name;
    std::int64_t source = AudioSource::sdCard;
    std::string dir;
    // The pushed file's window and the player's handle of its transfer, from the report.
    std::int64_t buff = 0;
    std::int64_t tag = 0;
    std::int64_t fileSize = 0;
    std::int64_t tagSize = 0;
    std::int64_t channels = 0;
    std::int64_t sampleRate = 0;
    std::int64_t bitPerSample = 0;
    std::int64_t udpPort = 0;
    std::string serverFolder;
};

} // namespace halvoro
