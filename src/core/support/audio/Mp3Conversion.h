#pragma once

#include <QString>

#include <functional>

class QObject;

namespace halvoro {

// A WAV recording turned into an MP3 file beside it, or why it was not.
struct Mp3Conversion {
    QString mp3Path{};
    QString error{};
    bool ok() const { return error.isEmpty(); }

    // The MP3 file's path: the WAV path with its file's ".wav" suffix (any case) replaced, so
    // that a folder named "x.wav" stays where it is; ".mp3" appended to a path without it.
    static QString mp3PathFor(const QString& wavPath);
};

// Reads the 16-bit mono WAV at `wavPath`, writes its MP3 at `mp3PathFor(wavPath)` and deletes
// the WAV. Never throws: a failure of reading, encoding, writing or deleting is in `error`.
Mp3Conversion convertWavToMp3(const QString& wavPath);

// The same on a worker thread, so the window keeps painting; `done` runs afterwards on the
// thread of `receiver`, and not at all once `receiver` is gone.
void convertWavToMp3InBackground(const QString& wavPath, QObject* receiver,
                                 std::function<void(const Mp3Conversion&)> done);

} // namespace halvoro
