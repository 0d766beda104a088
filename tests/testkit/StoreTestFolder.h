#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace halvoro::test {

// A private temporary folder for the store and the install key of one test.
struct StoreTestFolder {
    QTemporaryDir dir;

    QString storeFolder() const { return dir.filePath(QStringLiteral("data")); }
    QString keyFolder() const { return dir.filePath(QStringLiteral("config")); }
};

// The permission bits of a file or folder, e.g. 0600; -1 when it cannot be read.
inline int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(path.toLocal8Bit().constData(), &info) != 0) return -1;
    return int(info.st_mode & 0777);
}

} // namespace halvoro::test
