#pragma once

#include "core/protocol/audio/SongFile.h"
#include "core/support/Json.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace halvoro {

// A song file of this computer that cannot be read.
class SongFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One audio file, folder entry or online song: an entry of a music player's SD card listing, a
// file of this computer, or a song of the online library. What a play request reads of it is
// its `SongFile` part.
class Song : public SongFile {
public:
    enum class Kind { folder, mp3, wav, other };

    // Reads "id" (0), "name" (""), "size" (0), "folder" (false), "path" ("") and "index" (0).
    // Throws json::JsonReadError for an entry that is not an object or a mistyped key.
    static Song fromJson(const Json& json);

    // Sets `kind`: a folder is a folder; a file is MP3 or WAV by its name's extension, whatever
    // its case, otherwise other.
    void prepareSong();

    // The folder holding `path`, one trailing "/" ignored: "/1:/Music/New/" gives "/1:/Music".
    // "" stays ""; a path without "/" has none.
    static std::optional<std::string> parentPath(std::string_view path);

    // The bytes of the song's file on this computer (`path`). Reads the whole file at once.
    // Throws SongFileError, naming the file and why, when it cannot be read.
    QByteArray getData() const;
    // The size in bytes of the song's audio data on this computer: its whole file, which is what
    // a player is pushed. Throws SongFileError when there is no such file.
    std::int64_t getMusicSize() const;

    bool folder = false;
    // The board's position of the entry in its folder; the listing is ordered by it.
    std::int64_t index = 0;
    Kind kind = Kind::other;
};

} // namespace halvoro
