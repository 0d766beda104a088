#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// One entry of a music player's SD card listing: a folder or an audio file.
class Song {
public:
    enum class Kind { folder, mp3, wav, other };

    // Reads "name" (""), "folder" (false) and "index" (0). Throws json::JsonReadError for an
    // entry that is not an object or a mistyped key.
    static Song fromJson(const Json& json);

    // Sets `kind`: a folder is a folder; a file is MP3 or WAV by its name's extension, whatever
    // its case, otherwise other.
    void prepareSong();

    // The folder holding `path`, one trailing "/" ignored: "/1:/Music/New/" gives "/1:/Music".
    // "" stays ""; a path without "/" has none.
    static std::optional<std::string> parentPath(std::string_view path);

    std::string name;
    bool folder = false;
    // The board's position of the entry in its folder; the listing is ordered by it.
    std::int64_t index = 0;
    // The entry's full path on the card, set when its listing arrives.
    std::string path;
    Kind kind = Kind::other;
};

} // namespace halvoro
