/*
 * Gives recording tests a capture without a microphone: start() only counts itself and keeps the
 * path, and stop() writes the given samples there as a whole WAV file, then forgets the path.
 */
#include "WavFileCapture.h"

#include "core/support/audio/WavPcm.h"

#include <QFile>

#include <cmath>
#include <numbers>

namespace halvoro::test {
namespace {
constexpr int kRate = 16000;
}

std::optional<QString> WavFileCapture::start(const QString& wavPath) {
    if (starts_) ++*starts_;
    path_ = wavPath;
    return std::nullopt;
}

void WavFileCapture::stop() {
    // Without a start, or on a second stop, nothing is written.
    if (!path_) return;
    QFile file(*path_);
    if (file.open(QIODevice::WriteOnly)) file.write(wavOf(samples_));
    path_.reset();
}

std::vector<std::int16_t> WavFileCapture::tone(double seconds) {
    std::vector<std::int16_t> out(std::size_t(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::int16_t(9000 * std::sin(2 * std::numbers::pi * 440 * double(i) / kRate));
    return out;
}

QByteArray WavFileCapture::wavOf(const std::vector<std::int16_t>& samples) {
    // Two bytes a sample: 1.5 s makes 24,000 samples and 48,000 bytes.
    const QByteArray pcm(reinterpret_cast<const char*>(samples.data()),
                         qsizetype(samples.size() * 2));
    return wav::pcmHeader(kRate, 1, 16, std::uint32_t(pcm.size())) + pcm;
}

} // namespace halvoro::test
