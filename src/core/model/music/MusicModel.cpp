/*
 * Maps a sort type to its text, a static string that callers must not free.
 */
#include "core/model/music/MusicModel.h"

namespace halvoro {

const char* musicSortTypeName(MusicSortType sort) {
    switch (sort) {
    case MusicSortType::top:
        return "top";
    case MusicSortType::newest:
        return "newest";
    case MusicSortType::popular:
        return "popular";
    case MusicSortType::mine:
        return "mine";
    case MusicSortType::userStyle:
        return "userStyle";
    case MusicSortType::exclusive:
        return "exclusive";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "top";
}

} // namespace halvoro
