#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace halvoro {

// The kinds of the online library's lists, sent by name.
enum class MusicSortType { top, newest, popular, mine, userStyle, exclusive };
const char* musicSortTypeName(MusicSortType sort);

// One playlist of the online music library.
struct Playlist {
    std::int64_t id = 0;
    std::string name;
    // The owner's name.
    std::string userName;

    // An entry of the library's playlist list: "id" an integer, "name" and "user_name" texts
    // ("" when absent). None for an entry that is no object or holds a value of another type.
    static std::optional<Playlist> fromEntry(const Json& entry);
};

} // namespace halvoro
