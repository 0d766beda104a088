#pragma once

#include "core/model/music/Album.h"
#include "core/model/music/Artist.h"
#include "core/model/music/Playlist.h"
#include "core/model/music/Song.h"
#include "ui/music/library/cards/MusicCardParts.h"

#include <QPixmap>

#include <memory>

namespace halvoro {

class NetworkImageCache;

// The pictures of the library's records, as the cards show them: a cover from the service loads
// through the image cache and repaints its cards when it comes; every other path ends in one of
// the application's own pictures, so a picture never fails.

// The library's own square stand-in of a song or record without a cover.
QPixmap musicDefaultCover();
// The wide stand-in of a featured slide without its own cover.
QPixmap musicDefaultSpecialCover();
// A song without a picture of its own: the device-music picture inside a 20-pixel margin.
QPixmap musicDeviceCover();

// An online song shows its cover (the square stand-in when it cannot be had); any other song, or
// one without a cover, the picture in its tags, else the device-music picture inside a 20-pixel
// margin.
std::shared_ptr<MusicCardImage> songImage(const Song& song, NetworkImageCache& cache);
// The featured slide of a song, an artist or a playlist: its wide cover, else the wide stand-in.
std::shared_ptr<MusicCardImage> specialImage(const std::string& specialCover,
                                             NetworkImageCache& cache);
// An album's, artist's or playlist's cover, else the square stand-in.
std::shared_ptr<MusicCardImage> recordImage(const MusicModel& record, NetworkImageCache& cache);

} // namespace halvoro
