#include "core/model/music/Song.h"

#include "core/support/JsonRead.h"

#include <QString>

namespace halvoro {

Song Song::fromJson(const Json& json) {
    json::requireObject(json, "song");
    Song song;
    song.name = json::text(json, "name");
    song.folder = json::boolean(json, "folder");
    song.index = json::integer(json, "index");
    return song;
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
