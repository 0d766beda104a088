#include "core/services/music/local/LocalMusicScan.h"

#include "core/services/music/local/LocalFolders.h"
#include "core/support/AppLogger.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <mutex>

namespace halvoro {

struct LocalMusicScan::Run {
    std::atomic_bool cancelled = false;
    // What the worker found and the owner has not been told yet.
    std::mutex mutex;
    std::vector<LocalSong> found;
    qint64 done = 0;
    qint64 total = 0;
    bool reportPosted = false;
};

namespace {

// Songs travel to the owner's thread in batches at most this often, so a large folder fills the
// list progressively without a redraw per file; a song found waits at most this long, also while
// the worker is held up by the next file.
constexpr int kLocalScanReportMs = 50;

bool localScanIsMp3Name(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && QStringView(path).mid(dot + 1) == QLatin1String("mp3");
}

} // namespace

LocalMusicScan::LocalMusicScan(const LocalFolders& folders, QObject* parent)
    : QObject(parent), folders_(folders) {}

LocalMusicScan::~LocalMusicScan() {
    if (run_) run_->cancelled = true;
    worker_.waitForFinished();
}

void LocalMusicScan::start(const QStringList& folders) {
    // The scan before stops at its next file; waiting for it keeps one worker using this object.
    if (run_) run_->cancelled = true;
    worker_.waitForFinished();
    auto run = std::make_shared<Run>();
    run_ = run;
    running_ = true;
    worker_ = QtConcurrent::run([this, run, folders] { work(run, folders); });
}

void LocalMusicScan::cancel() {
    if (!run_ || !running_) return;
    run_->cancelled = true;
    run_.reset();
    running_ = false;
    Q_EMIT finished(true);
}

void LocalMusicScan::post(const std::shared_ptr<Run>& run, std::function<void()> step) {
    QMetaObject::invokeMethod(
        this,
        [this, run, step = std::move(step)] {
            if (run_ == run && !run->cancelled) step();
        },
        Qt::QueuedConnection);
}

void LocalMusicScan::found(const std::shared_ptr<Run>& run, std::optional<LocalSong> song,
                           qint64 done, qint64 total) {
    const std::lock_guard lock(run->mutex);
    if (song) run->found.push_back(std::move(*song));
    run->done = done;
    run->total = total;
    if (run->reportPosted) return;
    run->reportPosted = true;
    post(run, [this, run] {
        const qint64 wait = lastReport_.isValid() ? kLocalScanReportMs - lastReport_.elapsed() : 0;
        if (wait <= 0) return report(run);
        QTimer::singleShot(int(wait), this, [this, run] {
            if (run_ == run) report(run);
        });
    });
}

void LocalMusicScan::report(const std::shared_ptr<Run>& run) {
    std::vector<LocalSong> songs;
    qint64 done = 0;
    qint64 total = 0;
    {
        const std::lock_guard lock(run->mutex);
        songs.swap(run->found);
        done = run->done;
        total = run->total;
        run->reportPosted = false;
    }
    lastReport_.start();
    if (!songs.empty()) Q_EMIT songsFound(songs);
    Q_EMIT progressed(done, total);
}

void LocalMusicScan::work(const std::shared_ptr<Run>& run, const QStringList& folders) {
    try {
        // First the names, which is quick, so that progress can be told against a total.
        QStringList candidates;
        for (const QString& folder : folders) {
            const bool listed = folders_.listFiles(folder, [&](const QString& path) {
                if (localScanIsMp3Name(path)) candidates.append(path);
                return !run->cancelled;
            });
            if (run->cancelled) return;
            if (!listed) {
                AppLogger::e(QStringLiteral("the folder %1 cannot be listed").arg(folder));
                post(run, [this, folder] { Q_EMIT folderUnreadable(folder); });
            }
        }
        const qint64 total = candidates.size();
        qint64 done = 0;
        for (const QString& path : candidates) {
            if (run->cancelled) return;
            std::optional<LocalSong> song;
            if (folders_.fileSize(path) > 0) {
                song.emplace();
                song->song.fileType = FileType::mp3;
                song->song.path = path.toStdString();
                song->song.name = localSongFileName(path).toStdString();
                if (!withTagParse(song->song)) song.reset();
            }
            found(run, std::move(song), ++done, total);
        }
    } catch (const std::exception& error) {
        // The songs found so far stay.
        AppLogger::e(QStringLiteral("the scan for songs ended: %1").arg(error.what()));
    }
    post(run, [this, run] {
        report(run);
        running_ = false;
        run_.reset();
        Q_EMIT finished(false);
    });
}

} // namespace halvoro
