/*
 * Builds songs from SD card listings or by name, classifies them by file type, and reads the files
 * of songs on this computer. A listing entry goes through fromJson first and prepareSong after it,
 * since the type is worked out from the name and folder mark just read. Failures to read a file
 * all leave through one helper, as a SongFileError.
 */
#include "core/model/music/Song.h"

#include "core/support/JsonFields.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace halvoro {

namespace {

// The SD-listing form, in the order the board's listing is written.
constexpr json::Field<Song> songFields[] = {
    json::field<&Song::id, Song>("id"),        json::field<&Song::name, Song>("name"),
    json::field<&Song::enName>("enName"),      json::field<&Song::artist>("artist"),
    json::field<&Song::artistId>("artist_id"), json::field<&Song::selected>("selected"),
    json::field<&Song::size, Song>("size"),    json::field<&Song::folder>("folder"),
    json::field<&Song::path, Song>("path"),    json::field<&Song::isPlaying>("isPlaying"),
    json::field<&Song::index>("index"),        json::field<&Song::uploadPercent>("uploadPercent"),
    json::field<&Song::progress>("progress"),
};

} // namespace

bool folderOfFileType(FileType type) {
    switch (type) {
    case FileType::mp3:
    case FileType::mp3_sd:
    case FileType::wav_pcm:
    case FileType::wav_pcm_sd:
        return false;
    case FileType::sd:
    case FileType::folder_sd:
    case FileType::mp3_server:
    case FileType::wav_stream:
    case FileType::wav_online:
    case FileType::other:
        return true;
    }
    // Reached only by a value outside the enumerators, which is treated like `other`.
    return true;
}

ImageFile fileTypeIcon(FileType type) {
    switch (type) {
    case FileType::mp3:
    case FileType::mp3_sd:
    case FileType::wav_pcm:
    case FileType::wav_pcm_sd:
        return ImageFile::MusicDefault;
    case FileType::sd:
        return ImageFile::MicroSdCard;
    case FileType::folder_sd:
        return ImageFile::Folder;
    case FileType::mp3_server:
    case FileType::wav_stream:
    case FileType::wav_online:
    case FileType::other:
        return ImageFile::File;
    }
    return ImageFile::File;
}

Song::Song(std::string songName, std::optional<FileType> type, bool isFolder) {
    name = std::move(songName);
    fileType = type.value_or(FileType::other);
    // The given folder mark counts only without a type: `mp3` with `isFolder` true still gives a
    // song that is no folder.
    folder = type ? folderOfFileType(*type) : isFolder;
}

Song Song::fromJson(const Json& json) {
    json::requireObject(json, "song");
    Song song;
    json::read(json, song, songFields);
    return song;
}

Json Song::toJson() const {
    return json::toJson(*this, songFields);
}

namespace {

[[noreturn]] void unreadable(const std::string& path, const QString& why) {
    throw SongFileError("song file \"" + path + "\" cannot be read: " + why.toStdString());
}

} // namespace

QByteArray Song::getData() const {
    QFile file(QString::fromStdString(path));
    // Checked before opening so that a directory, too, is reported as no file.
    if (!QFileInfo(file).isFile()) unreadable(path, QStringLiteral("no such file"));
    if (!file.open(QIODevice::ReadOnly)) unreadable(path, file.errorString());
    QByteArray bytes = file.readAll();
    // readAll has no failure result of its own: after an error it returns the bytes read so far.
    // Without this check a cut-off song would pass as whole.
    if (file.error() != QFileDevice::NoError) unreadable(path, file.errorString());
    return bytes;
}

std::int64_t Song::getMusicSize() const {
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile()) unreadable(path, QStringLiteral("no such file"));
    // The size comes from the file system without opening the file, so a file that getData cannot
    // open may still give a size here.
    return file.size();
}

void Song::prepareSong() {
    const QString lowerName = QString::fromStdString(name).toLower();
    // The folder mark goes before the name, so a folder called "old.mp3" stays a folder.
    if (folder) {
        fileType = FileType::folder_sd;
    } else if (lowerName.contains(QLatin1String(".mp3"))) {
        fileType = FileType::mp3_sd;
    } else if (lowerName.contains(QLatin1String(".wav"))) {
        fileType = FileType::wav_pcm_sd;
    } else {
        fileType = FileType::other;
    }
}

std::optional<std::string> Song::parentPath(std::string_view path) {
    if (path.empty()) return std::string();
    // Without this, the last "/" of "/Music/New/" would be the trailing one and the result
    // "/Music/New", the folder itself. A lone "/" becomes empty here and then has no parent, while
    // "/1:" gives "".
    if (path.ends_with('/')) path.remove_suffix(1);
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    return std::string(path.substr(0, slash));
}

} // namespace halvoro
