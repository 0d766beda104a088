#include "core/model/store/PrivateFiles.h"

#include "core/support/AppLogger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace halvoro {

bool makePrivateFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        AppLogger::e(QStringLiteral("cannot make the folder %1").arg(folder));
        return false;
    }
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        AppLogger::e(QStringLiteral("cannot restrict the folder %1 to its owner").arg(folder));
    return true;
}

bool writePrivateFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        AppLogger::e(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    // The temporary file takes these permissions before any byte is in it, and keeps them
    // when it replaces the old file.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        AppLogger::e(QStringLiteral("cannot restrict %1 to its owner").arg(path));
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        AppLogger::e(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

std::optional<QString> setAsideBrokenFile(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = path + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFile::exists(aside); ++n)
        aside = path + QStringLiteral(".broken-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, aside)) {
        AppLogger::e(QStringLiteral("cannot set %1 aside").arg(path));
        return std::nullopt;
    }
    AppLogger::e(QStringLiteral("%1 was unusable; kept as %2").arg(path, aside));
    return aside;
}

} // namespace halvoro
