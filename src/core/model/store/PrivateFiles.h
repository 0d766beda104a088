#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace halvoro {

// Files that only the user may read: the local store and the install key.

// Makes `folder` (and its parents) when missing and restricts it to the user (0700). Refuses
// (false, with a logged reason) a folder that is a link, that another user owns, or that was
// there already and others may write to: its files could be swapped under the program.
bool makePrivateFolder(const QString& folder);

// Whether `path` may be read and replaced as a private file: false (logged) for a link, which
// would lead the program to a file it does not own.
bool usablePrivateFile(const QString& path);

// Replaces `path` with `bytes` atomically: the bytes go to a temporary file in the same folder,
// readable only by the user (0600), which is flushed and renamed over `path`. A crash leaves
// either the old or the new file. Failures are logged.
bool writePrivateFile(const QString& path, const QByteArray& bytes);
// As above, with the content written by `writeContent` (false when a write failed), so that a
// large file need not be joined into one buffer first.
bool writePrivateFile(const QString& path,
                      const std::function<bool(QIODevice& file)>& writeContent);

// Renames a file that cannot be used to `path`.broken-<time> so that it is kept for inspection
// instead of being overwritten. Gives the new name, none when the rename failed (logged).
std::optional<QString> setAsideBrokenFile(const QString& path);

} // namespace halvoro
