#pragma once

#include "core/model/music/Artist.h"
#include "core/model/music/MusicModel.h"
#include "core/protocol/audio/SongFile.h"
#include "core/support/ImageFiles.h"
#include "core/support/Json.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

// A song file of this computer that cannot be read.
class SongFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether a song of `type` is a folder: every type but the playable files (mp3 and WAV, of this
// computer or of an SD card) counts as one, so online, stream and recording songs do too.
bool folderOfFileType(FileType type);

// The icon asset of a file type.
ImageFile fileTypeIcon(FileType type);

// One audio file, folder entry or online song: an entry of a music player's SD card listing, a
// file of this computer, or a song of the online library. What a play request reads of it (its
// id, name, cover, path, size and source) is its `SongFile` part.
class Song : public SongFile {
public:
    static constexpr MusicModelType modelType = MusicModelType::song;

    Song() = default;
    // A song of `fileType` takes `folder` from the type (folderOfFileType) and ignores the one
    // given; without a type it is `FileType::other` and keeps `folder`.
    explicit Song(std::string songName, std::optional<FileType> type = std::nullopt,
                  bool isFolder = false);

    // The SD-listing form: "id", "name", "enName", "artist", "artist_id", "selected", "size",
    // "folder", "path", "isPlaying", "index", "uploadPercent", "progress", each defaulted when
    // absent or null. Throws json::JsonReadError for an entry that is not an object or a
    // mistyped key. The song starts as `FileType::other`.
    static Song fromJson(const Json& json);
    // The same thirteen keys, in that order.
    Json toJson() const;

    // Types an SD-listing entry, played from the card itself: a folder is `folder_sd`; a file is
    // `mp3_sd` or `wav_pcm_sd` when its name holds ".mp3" or ".wav" anywhere, whatever its case,
    // otherwise `other`.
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

    // The service's key of an online song (its "id", a text).
    std::string uuid;
    std::string enName;
    std::string artist;
    std::int64_t artistId = 0;
    bool folder = false;
    // The featured (wide) cover's address; "" when none.
    std::string specialCover;
    // Carried by the SD-listing form only.
    bool isPlaying = false;
    std::int64_t uploadPercent = 0;
    std::int64_t progress = 0;
    // The board's position of the entry in its folder (the listing is ordered by it), or the
    // song's place in a queue of files of this computer.
    std::int64_t index = 0;
    bool likedByUser = false;
    bool selected = false;
    // The song's genres; none when the song came without any.
    std::optional<std::vector<MusicCategory>> categories;
    // The artist once fetched for the song.
    std::optional<Artist> cachedArtist;
    // The picture of the file's ID3 tags as stored (a JPEG or PNG file); empty when none.
    QByteArray attachedPicture;
};

} // namespace halvoro
