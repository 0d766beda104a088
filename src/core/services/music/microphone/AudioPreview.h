#pragma once

#include <QObject>
#include <QString>

namespace halvoro {

// Plays a recording (headerless 16-bit little-endian mono PCM at 16000 Hz) on this computer.
class AudioPreview : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the output; false when there is none.
    virtual bool open() = 0;
    // Plays the samples of `path`; false when they cannot be played.
    virtual bool play(const QString& path) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;

Q_SIGNALS:
    // Playback ended: the file ran out, it was stopped or it failed.
    void finished();
};

} // namespace halvoro
