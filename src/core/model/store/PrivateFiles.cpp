/*
 * Guards the paths of private files and replaces those files whole. The folder must be made before
 * a write, since QSaveFile does not create folders; that step also refuses links and foreign
 * owners. Content goes through a temporary file that takes the old one's place on commit, and an
 * unusable file is renamed rather than deleted. Failures are logged here, so callers need just the
 * result.
 */
#include "core/model/store/PrivateFiles.h"

#include "core/support/AppLogger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace halvoro {
namespace {

// Gives false in every case, so that a check can log and refuse in one return.
bool refuse(const QString& path, const char* why) {
    AppLogger::e(QStringLiteral("%1 %2: it is not used, and nothing is kept on disk this run")
                     .arg(path, QLatin1String(why)));
    return false;
}

bool ownedByThisUser(const QFileInfo& info) {
#ifdef Q_OS_UNIX
    return info.ownerId() == ::geteuid();
#else
    Q_UNUSED(info);
    return true; // the user's profile folders are protected by their access lists
#endif
}

bool othersMayWrite(const QFileInfo& info) {
    return info.permission(QFile::WriteGroup) || info.permission(QFile::WriteOther);
}

} // namespace

bool makePrivateFolder(const QString& folder) {
    // Looked at before mkpath, which also succeeds for a folder already there; afterwards a new
    // folder could not be told from an old one.
    const QFileInfo before(folder);
    const bool existed = before.exists() || before.isSymLink();
    if (before.isSymLink()) return refuse(folder, "is a link");
    if (!QDir().mkpath(folder)) {
        AppLogger::e(QStringLiteral("cannot make the folder %1").arg(folder));
        return false;
    }
    const QFileInfo made(folder);
    if (!ownedByThisUser(made)) return refuse(folder, "belongs to another user");
    // A folder made just now is exempt: under a umask of 002 it starts as 0775, writable by the
    // group, and is narrowed below.
    if (existed && othersMayWrite(made)) return refuse(folder, "may be written by other users");
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        AppLogger::e(QStringLiteral("cannot restrict the folder %1 to its owner").arg(folder));
    return true;
}

bool usablePrivateFile(const QString& path) {
    if (!QFileInfo(path).isSymLink()) return true;
    return refuse(path, "is a link");
}

bool writePrivateFile(const QString& path, const QByteArray& bytes) {
    return writePrivateFile(
        path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

bool writePrivateFile(const QString& path,
                      const std::function<bool(QIODevice& file)>& writeContent) {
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
    // When writeContent gives false, commit never runs; QSaveFile then drops its temporary file on
    // destruction and the file at the path stays as it was.
    if (!writeContent(file) || !file.commit()) {
        AppLogger::e(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

std::optional<QString> setAsideBrokenFile(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = path + QStringLiteral(".broken-") + stamp;
    // The stamp counts whole seconds, so a second file set aside within one gets "-2", the next
    // "-3".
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
