#pragma once

#include <QByteArray>
#include <QObject>

namespace halvoro {

// Where recorded sound comes from: chunks of 16-bit little-endian mono PCM at 16000 Hz, each
// delivered on the event loop as the source hands it over.
class AudioCapture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the source; false when it cannot (no microphone, access refused, no file). Nothing
    // is shown: the caller keeps recording disabled.
    virtual bool open() = 0;
    // Starts delivering chunks; false when it could not start.
    virtual bool start() = 0;
    // Stops; no chunk arrives after it. Nothing when not recording.
    virtual void stop() = 0;
    virtual bool recording() const = 0;

Q_SIGNALS:
    void chunk(const QByteArray& pcm);
};

} // namespace halvoro
