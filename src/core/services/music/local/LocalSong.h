#pragma once

#include "core/model/music/Song.h"

#include <QString>

namespace halvoro {

// An mp3 file of this computer found by the scan: the song a player is pushed (file type mp3,
// `path` the full path, `name` the file name or its ID3 title, with its ID3 artist and picture).
struct LocalSong {
    Song song;
    bool selected = false;
};

// A local song's file name: the path after its last separator ("/" or, on Windows, "\").
QString localSongFileName(const QString& path);

// The ID3 tags of the mp3 file at `song.path`, read with TagLib: the title replaces the name,
// the artist is set (else ""), the first attached picture becomes `attachedPicture`. A file that
// cannot be read as mp3 is logged and the song left as it was; gives whether the tags were read.
bool withTagParse(Song& song);

} // namespace halvoro
