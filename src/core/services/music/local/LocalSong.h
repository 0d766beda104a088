#pragma once

#include "core/model/music/Song.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace halvoro {

// An mp3 file of this computer found by the scan: the song a player is pushed (file type mp3,
// `path` the full path, `name` the file name or its ID3 title), with what its ID3 tags add.
struct LocalSong {
    Song song;
    // The ID3 artist; "" when the file names none.
    std::string artist;
    // The ID3 attached picture as it is stored (a JPEG or PNG file); empty when there is none.
    QByteArray cover;
    bool selected = false;
};

// A local song's file name: the path after its last separator ("/" or, on Windows, "\").
QString localSongFileName(const QString& path);

// The ID3 tags of the mp3 file at `song.song.path`, read with TagLib: the title replaces the
// name, the artist is set (else ""), the first attached picture becomes the cover. A file that
// cannot be read as mp3 is logged and the song left as it was; gives whether the tags were read.
bool withTagParse(LocalSong& song);

} // namespace halvoro
