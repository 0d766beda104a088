#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace halvoro::boardsim {

// The files of a board's two drives, "/0:" (the board's own files) and "/1:" (a music player's
// SD card). They live in memory; given a folder, the store starts from what that folder holds and
// mirrors every change there ("/1:/Music/a.mp3" is FOLDER/1/Music/a.mp3).
// A path is a drive followed by "/"-separated names; a folder's path may end in one "/". A path
// that names no drive, or could step out of its folder (".", "..", an empty name, a backslash,
// NUL), is refused: every operation on it fails.
class SimulatedFileStore {
public:
    struct Entry {
        QString name;
        bool folder = false;
        // The entry's position in its folder's listing (name order).
        int index = 0;
    };

    // `folder` empty: in memory only.
    explicit SimulatedFileStore(QString folder = {});

    // The path in its one spelling (no trailing "/"); none when refused.
    static std::optional<QString> normalise(const QString& path);

    // Writes a file, creating missing folders above it; false for a refused path, a folder's
    // path or a file in the way.
    bool put(const QString& path, const QByteArray& bytes);
    // A file's bytes; none for a folder or nothing.
    std::optional<QByteArray> get(const QString& path) const;
    // A file or folder is there.
    bool exists(const QString& path) const;
    // A folder's entries in listing order; none when `folder` is no folder.
    std::optional<std::vector<Entry>> list(const QString& folder) const;
    // Creates a folder and the missing ones above it; false when anything is already there.
    bool makeFolder(const QString& path);
    // Renames or moves a file or folder; false when the source is missing or a drive, the target
    // exists, its folder is missing or it lies inside the source.
    bool rename(const QString& from, const QString& to);
    // Removes a folder with everything inside; a drive cannot be removed.
    bool removeFolder(const QString& path);
    // Removes the named files of `folder`; true when every one was a file and is gone.
    bool removeFiles(const QString& folder, const QStringList& names);
    // Moves the named entries of `from` into `to`; true when every one moved.
    bool moveFiles(const QString& from, const QStringList& names, const QString& to);

    // Every file by its path.
    std::map<QString, QByteArray> files() const;

private:
    // Folders hold no bytes.
    using Node = std::optional<QByteArray>;
    using Nodes = std::map<QString, Node>;

    bool isFolder(const QString& key) const;
    bool makeFolders(const QString& key);
    // The entries below folder `key`, at any depth.
    std::vector<Nodes::iterator> below(const QString& key);
    std::optional<QString> child(const QString& folder, const QString& name) const;
    QString onDisk(const QString& key) const;
    void load();

    QString folder_;
    Nodes nodes_;
};

} // namespace halvoro::boardsim
