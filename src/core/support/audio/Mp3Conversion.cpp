/*
 * Turns a WAV file into an MP3 beside it, on the calling thread or a worker. The helpers throw,
 * and convertWavToMp3 is the one place where exceptions become an error text, so none crosses the
 * thread boundary.
 */
#include "core/support/audio/Mp3Conversion.h"

#include "core/support/audio/Mp3Encoder.h"
#include "core/support/audio/WavPcm.h"

#include <QFile>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <stdexcept>

namespace halvoro {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Writes are buffered, so a full disk may show only at the flush; checking it here keeps the
    // WAV from being deleted after an incomplete write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

} // namespace

QString Mp3Conversion::mp3PathFor(const QString& wavPath) {
    static const QLatin1String wav(".wav");
    if (wavPath.endsWith(wav, Qt::CaseInsensitive))
        return wavPath.left(wavPath.size() - wav.size()) + QStringLiteral(".mp3");
    return wavPath + QStringLiteral(".mp3");
}

Mp3Conversion convertWavToMp3(const QString& wavPath) {
    try {
        const QByteArray pcm = wav::extractRawPcmFromBytes(readAll(wavPath));
        const QString mp3Path = Mp3Conversion::mp3PathFor(wavPath);
        writeAll(mp3Path, encodeMp3(wav::samples16(pcm)));
        // Deletion comes last, so any earlier failure leaves the recording in place. If deletion
        // itself fails, the result carries only the error, although the MP3 has been written.
        QFile wavFile(wavPath);
        if (!wavFile.remove())
            throw std::runtime_error("cannot delete " + wavPath.toStdString() + ": " +
                                     wavFile.errorString().toStdString());
        return {mp3Path, {}};
    } catch (const std::exception& error) {
        return {{}, QString::fromStdString(error.what())};
    }
}

void convertWavToMp3InBackground(const QString& wavPath, QObject* receiver,
                                 std::function<void(const Mp3Conversion&)> done) {
    // The receiver is the watcher's parent, so destroying it also drops the callback.
    auto* watcher = new QFutureWatcher<Mp3Conversion>(receiver);
    QObject::connect(watcher, &QFutureWatcher<Mp3Conversion>::finished, receiver,
                     [watcher, done = std::move(done)] {
                         // Deletion waits for the event loop, so result can still be read below.
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    // Started after the connection is made, so that finished cannot be missed.
    watcher->setFuture(QtConcurrent::run([wavPath] { return convertWavToMp3(wavPath); }));
}

} // namespace halvoro
