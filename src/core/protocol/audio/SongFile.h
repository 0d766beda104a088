#pragma once

#include <cstdint>
#include <string>

namespace halvoro {

// Where a song comes from; it decides the "source" a player is told to play from.
enum class FileType {
    // An SD card entry in general, and a folder on the card: nothing to play.
    sd,
    folder_sd,
    // A file on the player's SD card.
    mp3_sd,
    wav_pcm_sd,
    // A song of the online library, which the player fetches itself.
    mp3_server,
    // Files of this computer, pushed to the player by file transfer.
    mp3,
    wav_pcm,
    // Live sound of this computer over UDP.
    wav_stream,
    // A recording in a folder of the server's storage.
    wav_online,
    other,
};

// The kind of online list a song was picked from; its number travels as "listType".
enum class SongListType : std::int64_t {
    song = 0,
    playlist = 1,
    artist = 2,
    album = 3,
    favorite = 4,
};

// What a play request reads of a song. The song record extends it; the protocol sees only this,
// so reading a file (for its size) stays with the caller.
struct SongFile {
    FileType fileType = FileType::other;
    // On the SD card, or on this computer for a pushed file.
    std::string path;
    std::string name;
    // Bytes of the song as its source knows them (SD card or online library).
    std::int64_t size = 0;
    // The online song and the list it came from.
    std::int64_t id = 0;
    std::int64_t listId = 0;
    SongListType listType = SongListType::song;
    // Size of an online song's picture tag, and its cover address.
    std::int64_t imageSize = 0;
    std::string cover;
    // PCM layout of a wave source.
    std::int64_t sampleRate = 0;
    std::int64_t bitPerSample = 0;
    std::int64_t channels = 0;
    // Port of a live stream.
    std::int64_t udpPort = 0;
    // Folder of a recording on the server's storage.
    std::string serverFolder;
};

} // namespace halvoro
