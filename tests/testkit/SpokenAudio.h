#pragma once

// The platform's recorder and player as a test drives them: the test speaks each chunk and ends
// each playback. What they feed goes through the same path as the real devices'.
#include "core/services/music/microphone/AudioCapture.h"
#include "core/services/music/microphone/AudioPreview.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace halvoro::test {

class SpokenCapture final : public AudioCapture {
public:
    bool open() override { return granted; }
    bool start() override { return recording_ = true; }
    void stop() override { recording_ = false; }
    bool recording() const override { return recording_; }
    // One chunk, as the microphone hands it over; nothing while not recording.
    void say(const QByteArray& pcm) {
        if (recording_) Q_EMIT chunk(pcm);
    }

    // False: the microphone is refused, or there is none.
    bool granted = true;

private:
    bool recording_ = false;
};

class HeardPreview final : public AudioPreview {
public:
    bool open() override { return true; }
    bool play(const QString& path) override {
        played = path;
        return playing_ = true;
    }
    void stop() override { playing_ = false; }
    bool playing() const override { return playing_; }
    // The file ran out.
    void end() {
        playing_ = false;
        Q_EMIT finished();
    }

    QString played;

private:
    bool playing_ = false;
};

// `samples` 16-bit samples alternating between `level` and -`level`, little-endian.
inline QByteArray spokenTone(int samples, std::int16_t level) {
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(std::int16_t(i % 2 ? level : -level), pcm.data() + 2 * i);
    return pcm;
}

} // namespace halvoro::test
