/*
 * Reads the signed-in user from the shared Auth, taking no user as id 0 and not a guest, and
 * starts a song on a building's player when there is one.
 */
#include "ui/music/library/MusicLibraryParts.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"

namespace halvoro {

std::int64_t MusicLibraryParts::userId() const {
    return auth.user ? auth.user->id : 0;
}

bool MusicLibraryParts::guest() const {
    return auth.user && auth.user->guest;
}

void playOnBuildingPlayer(const Building& building, const Song& song,
                          const std::vector<Song>& list) {
    if (building.musicPlayer) MusicManager::playAudio(*building.musicPlayer, song, list);
}

} // namespace halvoro
