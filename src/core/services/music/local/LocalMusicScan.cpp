#include "core/services/music/local/LocalMusicScan.h"

#include "core/services/music/local/LocalFolders.h"
#include "core/support/AppLogger.h"

#include <QDeadlineTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace halvoro {

struct LocalMusicScan::Run {
    std::atomic_bool cancelled = false;
};

namespace {

// Songs travel to the owner's thread in batches, so a large folder fills the list progressively
// without a queued call per file; a batch goes at the latest this long after its first song.
constexpr int kLocalScanReportMs = 50;

bool isMp3Name(const QString& path) {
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

void LocalMusicScan::work(const std::shared_ptr<Run>& run, const QStringList& folders) {
    LocalMusicScan* self = this;
    const auto end = [self](bool cancelled) {
        self->running_ = false;
        self->run_.reset();
        Q_EMIT self->finished(cancelled);
    };
    std::vector<LocalSong> batch;
    qint64 done = 0;
    qint64 total = 0;
    QDeadlineTimer nextReport(kLocalScanReportMs);
    const auto report = [&] {
        post(run, [self, found = std::move(batch), done, total] {
            if (!found.empty()) Q_EMIT self->songsFound(found);
            Q_EMIT self->progressed(done, total);
        });
        batch.clear();
        nextReport.setRemainingTime(kLocalScanReportMs);
    };
    try {
        // First the names, which is quick, so that progress can be told against a total.
        QStringList candidates;
        for (const QString& folder : folders) {
            const bool listed = folders_.listFiles(folder, [&](const QString& path) {
                if (isMp3Name(path)) candidates.append(path);
                return !run->cancelled;
            });
            if (run->cancelled) return;
            if (!listed) {
                AppLogger::e(QStringLiteral("the folder %1 cannot be listed").arg(folder));
                post(run, [self, folder] { Q_EMIT self->folderUnreadable(folder); });
            }
        }
        total = candidates.size();
        for (const QString& path : candidates) {
            if (run->cancelled) return;
            ++done;
            if (folders_.fileSize(path) > 0) {
                LocalSong song;
                song.song.fileType = FileType::mp3;
                song.song.path = path.toStdString();
                song.song.name = localSongFileName(path).toStdString();
                if (withTagParse(song)) batch.push_back(std::move(song));
            }
            if (nextReport.hasExpired()) report();
        }
    } catch (const std::exception& error) {
        // The songs found so far stay.
        AppLogger::e(QStringLiteral("the scan for songs ended: %1").arg(error.what()));
    }
    report();
    post(run, [end] { end(false); });
}

} // namespace halvoro
