#pragma once

#include "core/services/music/microphone/AudioCapture.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

namespace halvoro {

// A WAV file's samples as if spoken into the microphone: while recording, one chunk of
// `chunkBytes` every `intervalMs` (0: one per turn of the event loop) until the samples run
// out; then it stays recording, silent. The file must hold 16-bit mono PCM at 16000 Hz.
class WavFileCapture final : public AudioCapture {
    Q_OBJECT
public:
    // 3200 bytes: 100 ms of sound.
    static constexpr int kChunkBytes = 3200;

    explicit WavFileCapture(QString path, int intervalMs = 100, int chunkBytes = kChunkBytes,
                            QObject* parent = nullptr);

    bool open() override;
    bool start() override;
    void stop() override;
    bool recording() const override { return recording_; }

private:
    void deliverNext();

    QString path_;
    int chunkBytes_;
    QByteArray samples_;
    qsizetype next_ = 0;
    bool opened_ = false;
    bool recording_ = false;
    QTimer timer_;
};

} // namespace halvoro
