#pragma once

#include "core/services/music/local/LocalSong.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvoro {

class LocalFolders;

// Finds the mp3 files under the user's folders on a worker thread and hands the songs back, in
// the order found, on the thread that owns the scan. One scan runs at a time: a new one stops the
// one before, whose results are dropped from then on.
//
// A file counts when its name's extension is exactly "mp3" (lower case) and it is not empty. An
// mp3 file whose tags cannot be read is logged and skipped; a folder that cannot be listed gives
// no songs and is reported.
class LocalMusicScan : public QObject {
    Q_OBJECT

public:
    // `folders` outlives the scan.
    explicit LocalMusicScan(const LocalFolders& folders, QObject* parent = nullptr);
    // Stops a running scan and waits for its worker.
    ~LocalMusicScan() override;

    // Scans `folders` in list order, each at any depth.
    void start(const QStringList& folders);
    // Stops the running scan; `finished` follows with `cancelled` true.
    void cancel();
    bool running() const { return running_; }

Q_SIGNALS:
    // Songs found since the last report, in the order found.
    void songsFound(const std::vector<LocalSong>& songs);
    // `done` of the `total` mp3 files found so far have been read.
    void progressed(qint64 done, qint64 total);
    void folderUnreadable(const QString& folder);
    // The scan is over: all read, cancelled, or ended by an error (logged).
    void finished(bool cancelled);

private:
    struct Run;
    void work(const std::shared_ptr<Run>& run, const QStringList& folders);
    // Runs `step` on the scan's thread, unless the run is no longer the current one by then.
    void post(const std::shared_ptr<Run>& run, std::function<void()> step);
    // On the worker: file `done` of `total` was read, giving `song` or none. The owner hears of
    // it at its next report.
    void found(const std::shared_ptr<Run>& run, std::optional<LocalSong> song, qint64 done,
               qint64 total);
    // On the owner's thread: what was found since the last report.
    void report(const std::shared_ptr<Run>& run);

    const LocalFolders& folders_;
    std::shared_ptr<Run> run_;
    QFuture<void> worker_;
    QElapsedTimer lastReport_;
    bool running_ = false;
};

} // namespace halvoro
