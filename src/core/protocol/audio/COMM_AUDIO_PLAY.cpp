/*
 * Builds play requests and reads a player's reports through the same fields. For a request made
 * from a song, the caller first sets "listArray", and "onlineSongId" unless the song is of the
 * online library, then calls `initWithSongFile`, which fills what depends on the source and cuts
 * the list to a window around the song. `toJson` writes the fields as they stand then, and
 * `fromJson` keeps a reported list whole.
 */
#include "core/protocol/audio/COMM_AUDIO_PLAY.h"

#include "core/protocol/ReplyKeys.h"
#include "core/protocol/audio/AudioReplyRead.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {

namespace {

// `text` without any occurrence of `part`.
std::string without(std::string text, const std::string& part) {
    // An empty `part` is found at every position and erasing it removes nothing, so the loop below
    // would never end.
    if (part.empty()) return text;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

} // namespace

COMM_AUDIO_PLAY::COMM_AUDIO_PLAY(std::int64_t playerPort, std::optional<std::int64_t> result,
                                 std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), port(playerPort) {}

COMM_AUDIO_PLAY COMM_AUDIO_PLAY::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    // A report without "port" gives 1, while the member itself starts at 0.
    COMM_AUDIO_PLAY play(json::integer(json, "port", 1), keys.r, keys.tick);
    play.id = json::integer(json, "id");
    play.onlineSongId = json::integer(json, "onlineSongId");
    play.listId = json::integer(json, "listId");
    play.listType = json::integer(json, "listType");
    play.listArray = audio::integerList(json, "listArray");
    play.key = json::integer(json, "key");
    play.length = json::integer(json, "length");
    play.shuffle = json::integer(json, "shuffle");
    play.playMode = json::integer(json, "playMode");
    play.index = json::integer(json, "index");
    play.size = json::integer(json, "size");
    play.path = json::text(json, "path");
    play.cover = json::text(json, "cover");
    play.name = audio::songName(json, "name");
    play.source = json::integer(json, "source", AudioSource::sdCard);
    play.dir = json::text(json, "dir");
    play.buff = json::integer(json, "buff");
    play.tag = json::integer(json, "tag");
    play.fileSize = json::integer(json, "fileSize");
    play.tagSize = json::integer(json, "tagSize");
    return play;
}

// Sets only the fields the file type needs and leaves the others as they were, so a request used
// again for a song of another type keeps values of the earlier one.
COMM_AUDIO_PLAY& COMM_AUDIO_PLAY::initWithSongFile(const SongFile& song, std::int64_t musicSize) {
    path = song.path;
    // Cuts the name out of the path to get the folder: "/1:/music/a.mp3" with the name "a.mp3"
    // gives "/1:/music/".
    dir = without(song.path, song.name);
    switch (song.fileType) {
    case FileType::mp3_sd:
    case FileType::wav_pcm_sd:
        size = song.size;
        source = AudioSource::sdCard;
        break;
    case FileType::mp3_server:
        id = song.id;
        onlineSongId = song.id;
        listId = song.listId;
        listType = static_cast<std::int64_t>(song.listType);
        size = song.size;
        tagSize = song.imageSize;
        // Undoes the folder set above the switch, as this source is identified by its ids rather
        // than by a folder.
        dir.clear();
        source = AudioSource::onlineLibrary;
        name = song.name;
        cover = song.cover;
        break;
    case FileType::mp3:
    case FileType::wav_pcm:
        source = AudioSource::pushedFile;
        // The size comes from the caller's reading of the file; `song.size` is not used for a
        // pushed file.
        size = musicSize;
        tagSize = 0;
        // Only the PCM file passes on its sample layout; for an mp3 the three fields stay
        // untouched.
        if (song.fileType == FileType::wav_pcm) {
            sampleRate = song.sampleRate;
            bitPerSample = song.bitPerSample;
            channels = song.channels;
        }
        break;
    case FileType::wav_stream:
        source = AudioSource::liveStream;
        sampleRate = song.sampleRate;
        bitPerSample = song.bitPerSample;
        channels = song.channels;
        udpPort = song.udpPort;
        break;
    case FileType::wav_online:
        source = AudioSource::serverRecording;
        serverFolder = song.serverFolder;
        break;
    case FileType::sd:
    case FileType::folder_sd:
    case FileType::other:
        break;
    }
    // Has to follow the switch, which may have just set `onlineSongId`, the centre of the window.
    // When no list was set, this stores an empty one, so the request then carries an empty
    // "listArray" instead of null.
    listArray = prepareList();
    return *this;
}

std::vector<std::int64_t> COMM_AUDIO_PLAY::prepareList() const {
    if (!listArray) return {};
    const std::vector<std::int64_t>& list = *listArray;
    const auto found = std::find(list.begin(), list.end(), onlineSongId);
    // With duplicates the first match counts. The -1 for a missing song acts as a position just
    // before the list, which makes `end` 23 at most.
    const std::int64_t current = found == list.end() ? -1 : found - list.begin();
    const std::int64_t count = std::int64_t(list.size());
    const std::int64_t start = std::max<std::int64_t>(current - kListWindow, 0);
    const std::int64_t end = std::min(count, current + kListWindow);
    // `end` is exclusive, hence one song fewer after the current one than before it. With 100
    // songs and the current one at index 50, this copies indexes 26 to 73, 48 songs; at index 3 it
    // copies 0 to 26.
    return {list.begin() + start, list.begin() + end};
}

// Every field is written whatever the source, so those that do not apply go out with their current
// values, and an unset list goes out as null.
Json COMM_AUDIO_PLAY::toJson() const {
    Json json{{"id", id},
              {"onlineSongId", onlineSongId},
              {"listId", listId},
              {"listType", listType},
              {"listArray", listArray ? Json(*listArray) : Json()},
              {"port", port},
              {"key", key},
              {"length", length},
              {"shuffle", shuffle},
              {"playMode", playMode},
              {"index", index},
              {"size", size},
              {"path", path},
              {"cover", cover},
              {"name", name},
              {"source", source},
              {"dir", dir},
              {"buff", buff},
              {"tag", tag},
              {"fileSize", fileSize},
              {"tagSize", tagSize},
              {"channels", channels},
              {"sampleRate", sampleRate},
              {"bitPerSample", bitPerSample},
              {"udpPort", udpPort},
              {"serverFolder", serverFolder}};
    return appendBaseKeys(json);
}

} // namespace halvoro
