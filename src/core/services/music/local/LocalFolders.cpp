/*
 * Walks a folder tree depth first, handing each file path to the caller's callback, and answers
 * file sizes.
 */
#include "core/services/music/local/LocalFolders.h"

#include <QDir>
#include <QFileInfo>

namespace halvoro {

namespace {

// NoDotAndDotDot keeps the recursion finite: with "." listed, a folder would be walked inside
// itself without end.
constexpr QDir::Filters localFoldersEntries = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot |
                                              QDir::Hidden | QDir::NoSymLinks | QDir::Readable;

// False when the walk was stopped by `onFile`.
bool localFoldersWalk(const QDir& dir, const std::function<bool(const QString&)>& onFile) {
    const QFileInfoList entries = dir.entryInfoList(localFoldersEntries, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (!localFoldersWalk(QDir(entry.filePath()), onFile)) return false;
        } else if (!onFile(entry.filePath())) {
            return false;
        }
    }
    return true;
}

} // namespace

bool QtLocalFolders::listFiles(const QString& folder,
                               const std::function<bool(const QString& path)>& onFile) const {
    const QFileInfo root(folder);
    if (!root.isDir() || !root.isReadable() || !root.isExecutable()) return false;
    // The walk's own result is dropped: a stop asked for by `onFile` still gives true, since false
    // is kept for a folder that cannot be listed.
    localFoldersWalk(QDir(folder), onFile);
    return true;
}

qint64 QtLocalFolders::fileSize(const QString& path) const {
    const QFileInfo file(path);
    return file.isFile() ? file.size() : -1;
}

} // namespace halvoro
