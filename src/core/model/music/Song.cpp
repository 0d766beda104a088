#include "core/model/music/Song.h"

#include "core/support/JsonFields.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace halvoro {

namespace {

constexpr json::Field<Song> songFields[] = {
    json::field<&Song::id, Song>("id"),     json::field<&Song::name, Song>("name"),
    json::field<&Song::size, Song>("size"), json::field<&Song::folder>("folder"),
    json::field<&Song::path, Song>("path"), json::field<&Song::index>("index"),
};

} // namespace

Song Song::fromJson(const Json& json) {
    json::requireObject(json, "song");
    Song song;
    json::read(json, song, songFields);
    return song;
}

namespace {

[[noreturn]] void unreadable(const std::string& path, const QString& why) {
    throw SongFileError("song file \"" + path + "\" cannot be read: " + why.toStdString());
}

} // namespace

QByteArray Song::getData() const {
    QFile file(QString::fromStdString(path));
    if (!QFileInfo(file).isFile()) unreadable(path, QStringLiteral("no such file"));
    if (!file.open(QIODevice::ReadOnly)) unreadable(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) unreadable(path, file.errorString());
    return bytes;
}

std::int64_t Song::getMusicSize() const {
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile()) unreadable(path, QStringLiteral("no such file"));
    return file.size();
}

void Song::prepareSong() {
    if (folder) {
        kind = Kind::folder;
        return;
    }
    const QString lowerName = QString::fromStdString(name).toLower();
    if (lowerName.contains(QLatin1String(".mp3")))
        kind = Kind::mp3;
    else if (lowerName.contains(QLatin1String(".wav")))
        kind = Kind::wav;
    else
        kind = Kind::other;
}

std::optional<std::string> Song::parentPath(std::string_view path) {
    if (path.empty()) return std::string();
    if (path.ends_with('/')) path.remove_suffix(1);
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    return std::string(path.substr(0, slash));
}

} // namespace halvoro
