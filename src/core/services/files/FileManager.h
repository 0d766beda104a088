#pragma once

#include "core/support/ServerGateway.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace halvoro {

// The folders the application uses on this computer.
struct FileFolders {
    // The application's own folder: cached files and saved downloads go here by default.
    QString documents;
    QString downloads;
    // The user's music folder.
    QString music;

    // The user's documents folder + "/Halvoro", downloads folder and music folder.
    static FileFolders system();
};

// Draws the random text that keeps a saved file from replacing another.
using RandomText = std::function<std::string()>;

// Saves bytes under a file name that came from outside (the server, a board). Such a name must
// be one plain entry of its folder: a name that is empty, "." or "..", or holds "/", "\" or NUL
// is refused, so no name reaches a file outside the folder.
class SaveFileIO {
public:
    SaveFileIO(QString documents, RandomText random);

    // Writes `bytes` to dir/fileName (dir "": the documents folder, made when missing) and gives
    // the name written. Unless `overWrite`, an existing file keeps its bytes and the new ones
    // get a free name: plan.png becomes "plan - x7Qa.png", README "READMEx7Qa". The file is
    // replaced whole or not at all. Any failure is logged and gives none.
    std::optional<QString> save(const QByteArray& bytes, const QString& fileName,
                                const QString& dir, bool overWrite) const;

private:
    std::optional<QString> freeName(const QString& folder, const QString& fileName) const;

    QString documents_;
    RandomText random_;
};

// The folders of the application and the few file operations it needs. It holds no state of
// its own beyond where things go; any number may exist.
class FileManager {
public:
    // `gateway` (null: downloads give nothing) outlives every download started here.
    explicit FileManager(ServerGateway* gateway = nullptr,
                         FileFolders folders = FileFolders::system(), RandomText random = {});

    QString getDocumentsPath() const { return folders_.documents; }
    QString getDownloadsPath() const { return folders_.downloads; }
    // The downloads folder + "/Music".
    QString getDownloadMusicsPath() const;
    QString getMusicsPath() const { return folders_.music; }

    // Makes the folder that holds `filePath`, with its missing parents; false when it cannot.
    static bool createDirectoriesIfNotExists(const QString& filePath);

    // SaveFileIO::save.
    std::optional<QString> saveFile(const QByteArray& bytes, const QString& fileName,
                                    const QString& dir, bool overWrite) const;
    // Downloads `fileName` (named `urlParam` on the server) and saves what came back with
    // saveFile, under `saveTitle` when it is given, else under `fileName`. `done` gets the saved
    // name, or none when nothing came back or saving failed.
    void downloadAndSave(Urls endpoint, const QString& fileName, const std::string& urlParam,
                         std::function<void(std::optional<QString> savedName)> done,
                         const QString& dir = {}, bool overWrite = true,
                         const QString& saveTitle = {}) const;
    // Deletes documents folder/fileName; false on any failure or an unsafe name.
    bool deleteFile(const QString& fileName) const;
    // Every file under `folder`, searched through its subfolders, whose name ends in exactly
    // ".mp3" (song.MP3 is not listed). Links to folders are not followed.
    static QStringList dirContents(const QString& folder);

private:
    SaveFileIO saver() const { return SaveFileIO(folders_.documents, random_); }

    ServerGateway* gateway_;
    FileFolders folders_;
    RandomText random_;
};

// Whether `name` may name a file inside a folder: one entry, not empty, "." or "..", without
// "/", "\" or NUL. Logs a refusal.
bool isPlainFileName(const QString& name);

} // namespace halvoro
