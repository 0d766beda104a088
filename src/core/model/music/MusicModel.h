#pragma once

#include <cstdint>
#include <string>

namespace halvoro {

// The kinds of the online library's lists, sent by name as "type".
enum class MusicSortType { top, newest, popular, mine, userStyle, exclusive };
const char* musicSortTypeName(MusicSortType sort);

// The kind of a library record.
enum class MusicModelType { song, album, artist, playlist };

// How a result card is wrapped for choosing: only `none` (the card alone) is in use.
enum class MusicCheckBoxMode { none };

// A genre of an online song.
struct MusicCategory {
    std::int64_t id = 0;
    std::string name;
    std::string faName;

    bool operator==(const MusicCategory&) const = default;
};

// What every album, artist and playlist record has. A song carries the same fields through its
// play-request part, which the protocol reads.
struct MusicModel {
    // The record's number on the service.
    std::int64_t id = 0;
    std::string name;
    // The cover's address; "" when none.
    std::string cover;
    // Chosen in a selection list.
    bool selected = false;
};

} // namespace halvoro
