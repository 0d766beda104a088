#pragma once

#include "ui/items/voicerecorder/VoiceCapture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace halvoro::test {

// A capture for a machine without a microphone: what it "records" is a WAV file made of given
// samples (16 kHz, mono), written to the recording's path when it stops, the way the microphone
// capture completes its file.
class WavFileCapture final : public VoiceCapture {
public:
    explicit WavFileCapture(std::vector<std::int16_t> samples, int* starts = nullptr)
        : samples_(std::move(samples)), starts_(starts) {}

    std::optional<QString> start(const QString& wavPath) override;
    void stop() override;

    // `seconds` of a 440 Hz tone.
    static std::vector<std::int16_t> tone(double seconds);
    static QByteArray wavOf(const std::vector<std::int16_t>& samples);

private:
    std::vector<std::int16_t> samples_;
    int* starts_;
    std::optional<QString> path_;
};

} // namespace halvoro::test
