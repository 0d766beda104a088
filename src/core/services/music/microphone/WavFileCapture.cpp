/*
 * Delivers the samples of a sound file as microphone chunks: open loads them all into memory,
 * start rewinds to the first, and the timer emits one piece per timeout until they run out. start
 * refuses until open has succeeded.
 */
#include "core/services/music/microphone/WavFileCapture.h"

#include "core/support/AppLogger.h"
#include "core/support/audio/WavPcm.h"

#include <QFile>

#include <stdexcept>

namespace halvoro {

// A chunk size of zero or less becomes 2 bytes, one 16-bit sample, so that each tick advances.
WavFileCapture::WavFileCapture(QString path, int intervalMs, int chunkBytes, QObject* parent)
    : AudioCapture(parent), path_(std::move(path)), chunkBytes_(chunkBytes > 0 ? chunkBytes : 2) {
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &WavFileCapture::deliverNext);
}

bool WavFileCapture::open() {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        AppLogger::d(QStringLiteral("sound file %1: %2").arg(path_, file.errorString()));
        return false;
    }
    try {
        samples_ = wav::extractRawPcmFromBytes(file.readAll());
    } catch (const std::runtime_error& error) {
        AppLogger::d(QStringLiteral("sound file %1: %2").arg(path_, error.what()));
        return false;
    }
    opened_ = true;
    return true;
}

bool WavFileCapture::start() {
    if (!opened_) return false;
    next_ = 0;
    recording_ = true;
    timer_.start();
    return true;
}

void WavFileCapture::stop() {
    recording_ = false;
    timer_.stop();
}

void WavFileCapture::deliverNext() {
    if (next_ >= samples_.size()) {
        timer_.stop();
        return;
    }
    // The last piece may be shorter: 8000 bytes leave as 3200, 3200 and 1600.
    const QByteArray piece = samples_.mid(next_, chunkBytes_);
    // Moved on before the emit, so a slot that calls start again keeps its rewind.
    next_ += piece.size();
    Q_EMIT chunk(piece);
}

} // namespace halvoro
