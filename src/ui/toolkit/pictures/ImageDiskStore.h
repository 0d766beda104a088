#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>

namespace halvoro {

// Downloaded pictures kept on disk, one file per URL, within a byte budget: when a write takes
// the folder past it, the least recently used files go until a tenth of the budget is free. It
// reads and writes files and may scan the folder, so the image cache gives it to a worker of
// its own, its only user: it is not safe to share between threads.
class ImageDiskStore {
public:
    static constexpr qint64 kDefaultBytes = 50 * 1024 * 1024;

    explicit ImageDiskStore(QString folder, qint64 maxBytes = kDefaultBytes);

    // The stored bytes of `url`, none when it has no file.
    std::optional<QByteArray> read(const QUrl& url);
    void write(const QUrl& url, const QByteArray& data);
    void remove(const QUrl& url);
    // The bytes of the files held.
    qint64 bytes();

private:
    struct Entry {
        qint64 size = 0;
        // Milliseconds since the epoch of the last write or read.
        qint64 used = 0;
    };
    QString fileOf(const QUrl& url) const;
    void scanOnce();
    void trim();

    QString folder_;
    qint64 maxBytes_;
    bool scanned_ = false;
    qint64 total_ = 0;
    // By file name.
    QHash<QString, Entry> entries_;
};

} // namespace halvoro
