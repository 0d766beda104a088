/*
 * Writes, downloads, deletes and lists files in the application's folders. Names to be saved or
 * deleted pass isPlainFileName before the file is touched, while folder names are taken as given.
 * A download goes through the gateway and ends in the same SaveFileIO::save as a direct save, on a
 * saver copied into the answer's callback. Failures come back as none or false.
 */
#include "core/services/files/FileManager.h"

#include "core/protocol/file/BoardPath.h"
#include "core/support/AppLogger.h"
#include "core/support/PublicFunction.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace halvoro {

namespace {

// A file name with a random text that is tried before giving up: a clash is already rare.
constexpr int kFreeNameTries = 8;

// Puts the random text before the last extension: "a.tar.gz" with "x7Qa" gives "a.tar - x7Qa.gz".
// A dot at position 0 starts a hidden file's name and not an extension, so ".rc" becomes
// ".rcx7Qa".
QString withRandomText(const QString& fileName, const QString& random) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 1) return fileName + random;
    return fileName.left(dot) + QStringLiteral(" - ") + random + fileName.mid(dot);
}

} // namespace

bool isPlainFileName(const QString& name) {
    if (BoardPath::isSafeName(name.toStdString())) return true;
    AppLogger::e(QStringLiteral("file name refused: \"%1\"").arg(name));
    return false;
}

FileFolders FileFolders::system() {
    return {
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
            QStringLiteral("/Halvoro"),
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        QStandardPaths::writableLocation(QStandardPaths::MusicLocation),
    };
}

SaveFileIO::SaveFileIO(QString documents, RandomText random)
    : documents_(std::move(documents)), random_(std::move(random)) {
    // FileManager passes on an empty function unless it was given one, and calling an empty
    // std::function throws.
    if (!random_) random_ = [] { return PublicFunction::getRandomString(); };
}

std::optional<QString> SaveFileIO::freeName(const QString& folder, const QString& fileName) const {
    // The wanted name is tried first; after it come up to eight random ones, so a generator that
    // repeats itself ends in a failure and not in an endless loop.
    if (!QFileInfo::exists(folder + QLatin1Char('/') + fileName)) return fileName;
    for (int i = 0; i < kFreeNameTries; ++i) {
        const QString name = withRandomText(fileName, QString::fromStdString(random_()));
        if (!QFileInfo::exists(folder + QLatin1Char('/') + name)) return name;
    }
    AppLogger::e(QStringLiteral("no free name for %1 in %2").arg(fileName, folder));
    return std::nullopt;
}

std::optional<QString> SaveFileIO::save(const QByteArray& bytes, const QString& fileName,
                                        const QString& dir, bool overWrite) const {
    if (!isPlainFileName(fileName)) return std::nullopt;
    const QString folder = dir.isEmpty() ? documents_ : dir;
    // QSaveFile does not make folders, so the missing ones are made first.
    if (!FileManager::createDirectoriesIfNotExists(folder + QLatin1Char('/') + fileName))
        return std::nullopt;
    const std::optional<QString> name = overWrite ? fileName : freeName(folder, fileName);
    if (!name) return std::nullopt;
    QSaveFile file(folder + QLatin1Char('/') + *name);
    // The bytes go to a temporary file that replaces the target only in commit(). A short write
    // counts as a failure and stops before commit(), which leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        AppLogger::e(
            QStringLiteral("saving %1 failed: %2").arg(file.fileName(), file.errorString()));
        return std::nullopt;
    }
    // May differ from `fileName`, so callers must use this name to find the file.
    return name;
}

FileManager::FileManager(ServerGateway* gateway, FileFolders folders, RandomText random)
    : gateway_(gateway), folders_(std::move(folders)), random_(std::move(random)) {}

QString FileManager::getDownloadMusicsPath() const {
    return folders_.downloads + QStringLiteral("/Music");
}

bool FileManager::createDirectoriesIfNotExists(const QString& filePath) {
    const QString folder = QFileInfo(filePath).absolutePath();
    if (QDir().mkpath(folder)) return true;
    AppLogger::e(QStringLiteral("cannot make the folder %1").arg(folder));
    return false;
}

std::optional<QString> FileManager::saveFile(const QByteArray& bytes, const QString& fileName,
                                             const QString& dir, bool overWrite) const {
    return saver().save(bytes, fileName, dir, overWrite);
}

void FileManager::downloadAndSave(Urls endpoint, const QString& fileName,
                                  const std::string& urlParam,
                                  std::function<void(std::optional<QString>)> done,
                                  const QString& dir, bool overWrite,
                                  const QString& saveTitle) const {
    // Only the local name changes with `saveTitle`: the gateway is still given `fileName`.
    const QString savedAs = saveTitle.isEmpty() ? fileName : saveTitle;
    // A name that may not be saved is not downloaded either.
    if (!gateway_ || !isPlainFileName(savedAs)) return done(std::nullopt);
    // The answer may come after this manager is gone: it keeps its own saver.
    gateway_->download(endpoint, urlParam, fileName.toStdString(),
                       [io = saver(), savedAs, dir, overWrite,
                        done = std::move(done)](std::optional<QByteArray> bytes) {
                           // An empty body counts as no answer, so it does not replace a saved
                           // file with nothing.
                           if (!bytes || bytes->isEmpty()) return done(std::nullopt);
                           done(io.save(*bytes, savedAs, dir, overWrite));
                       });
}

// A file that is already gone counts as a failure too, since QFile::remove() returns false for it.
bool FileManager::deleteFile(const QString& fileName) const {
    if (!isPlainFileName(fileName)) return false;
    QFile file(folders_.documents + QLatin1Char('/') + fileName);
    if (file.remove()) return true;
    AppLogger::e(QStringLiteral("deleting %1 failed: %2").arg(file.fileName(), file.errorString()));
    return false;
}

QStringList FileManager::dirContents(const QString& folder) {
    QStringList songs;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // suffix() is the text after the last dot, so "live.2.mp3" counts and a file named just
        // "mp3" does not.
        if (entry.suffix() == QLatin1String("mp3")) songs << entry.filePath();
    }
    return songs;
}

} // namespace halvoro
