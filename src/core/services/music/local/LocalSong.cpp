/*
 * Reads an mp3 file's ID3 tags through TagLib into a song, and cuts file names out of paths.
 */
#include "core/services/music/local/LocalSong.h"

#include "core/support/AppLogger.h"

#include <QDir>
#include <QFile>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

namespace halvoro {

// Without a separator lastIndexOf gives -1, so mid starts at 0 and the whole text comes back.
QString localSongFileName(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    return native.mid(native.lastIndexOf(QDir::separator()) + 1);
}

namespace {

// Off Windows the result points into `encoded`, so the caller's buffer must live as long as the
// name is used; on Windows it points into `path` itself.
TagLib::FileName localSongTagLibName(const QString& path, QByteArray& encoded) {
#ifdef Q_OS_WIN
    Q_UNUSED(encoded);
    return reinterpret_cast<const wchar_t*>(path.utf16());
#else
    encoded = QFile::encodeName(path);
    return encoded.constData();
#endif
}

std::string localSongText(const TagLib::String& text) {
    return text.to8Bit(true);
}

} // namespace

bool withTagParse(Song& song) {
    const QString path = QString::fromStdString(song.path);
    QByteArray encoded;
    // The audio properties are not needed: reading them walks the stream's frames.
    TagLib::MPEG::File file(localSongTagLibName(path, encoded), false);
    if (!file.isValid()) {
        AppLogger::e(QStringLiteral("the tags of %1 cannot be read").arg(path));
        return false;
    }
    if (const TagLib::Tag* tag = file.tag()) {
        const std::string title = localSongText(tag->title());
        // An untitled file keeps the name the caller put there before the call.
        if (!title.empty()) song.name = title;
        song.artist = localSongText(tag->artist());
    }
    // False asks TagLib not to create a missing ID3v2 tag, so null means there is none.
    if (TagLib::ID3v2::Tag* id3 = file.ID3v2Tag(false)) {
        const TagLib::ID3v2::FrameList pictures = id3->frameList("APIC");
        if (!pictures.isEmpty()) {
            const auto* picture =
                dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(pictures.front());
            if (picture != nullptr) {
                const TagLib::ByteVector data = picture->picture();
                // The bytes are copied, because `data` ends with this block.
                song.attachedPicture = QByteArray(data.data(), qsizetype(data.size()));
            }
        }
    }
    return true;
}

} // namespace halvoro
