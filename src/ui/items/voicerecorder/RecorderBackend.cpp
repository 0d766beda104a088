/*
 * Runs one recording at a time through a VoiceCapture and turns the result into an MP3. start()
 * picks a path and remembers it; stop() takes that path back, ends the capture and hands the WAV
 * to a background conversion, whose outcome reaches the caller's callback. The remembered path
 * links the two calls, and the converting flag covers the time from the end of the capture to the
 * callback.
 */
#include "ui/items/voicerecorder/RecorderBackend.h"

#include "core/support/audio/Mp3Conversion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace halvoro {
namespace {
constexpr qint64 kInfoBytes = 64;
} // namespace

QString RecorderBackend::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/voice_recordings");
}

RecorderBackend::RecorderBackend(QString folder, std::unique_ptr<VoiceCapture> capture)
    : folder_(std::move(folder)), capture_(std::move(capture)) {}

RecorderBackend::~RecorderBackend() = default;

std::optional<QString> RecorderBackend::start() {
    if (!QDir().mkpath(folder_)) return QStringLiteral("cannot make the folder ") + folder_;
    const QString path = folder_ + QStringLiteral("/rec_") +
                         QString::number(QDateTime::currentMSecsSinceEpoch()) +
                         QStringLiteral(".wav");
    recordingPath_ = path;
    return capture_->start(path);
}

void RecorderBackend::stop(std::function<void(const std::variant<RecordingItem, QString>&)> done) {
    // The microphone capture completes the WAV header in its stop(), so this has to come before
    // the conversion reads the file.
    capture_->stop();
    // Taking the path out means a second stop() without a start() between them finds none.
    const std::optional<QString> path = std::exchange(recordingPath_, std::nullopt);
    if (!path || !QFileInfo::exists(*path)) {
        done(RecordingItem{path ? QFileInfo(*path).fileName() : QStringLiteral("rec_unknown.wav"),
                           path});
        return;
    }
    converting_ = true;
    Q_EMIT convertingChanged(true);
    convertWavToMp3InBackground(
        *path, this, [this, done = std::move(done)](const Mp3Conversion& converted) {
            // The flag falls before `done` runs, so a callback that reads converting() already
            // sees the conversion as ended.
            converting_ = false;
            Q_EMIT convertingChanged(false);
            if (!converted.ok()) return done(converted.error);
            done(RecordingItem{QFileInfo(converted.mp3Path).fileName(), converted.mp3Path});
        });
}

void RecorderBackend::deleteRecording(const RecordingItem& recording) {
    if (recording.path && QFileInfo::exists(*recording.path)) QFile::remove(*recording.path);
}

RecordingFileInfo RecorderBackend::fileInfo(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {};
    RecordingFileInfo info{true, file.size(), {}};
    // A file that exists but cannot be opened still reports its length, with no hex text.
    if (file.open(QIODevice::ReadOnly))
        info.firstBytesHex = QString::fromLatin1(file.read(kInfoBytes).toHex(' '));
    return info;
}

} // namespace halvoro
