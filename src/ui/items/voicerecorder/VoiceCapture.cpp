/*
 * Records the default microphone straight into a WAV file. start() writes a header with a data
 * size of zero and lets the audio source append samples behind it; stop() ends the source and
 * writes the header again with the size the file reached. The same constants describe the sound to
 * the device and to the header.
 */
#include "ui/items/voicerecorder/VoiceCapture.h"

#include "core/support/audio/WavPcm.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kSampleRate = 16000;
constexpr int kBits = 16;
constexpr qint64 kHeaderBytes = 44;

class MicrophoneCapture final : public VoiceCapture {
public:
    std::optional<QString> start(const QString& wavPath) override {
        // Completes a recording that is still running before its file and source are replaced.
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) return QStringLiteral("No audio recording device was found.");
        QAudioFormat format;
        format.setSampleRate(kSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return QStringLiteral(
                "OverconstrainedError: the microphone does not record 16 kHz mono");
        file_ = std::make_unique<QFile>(wavPath);
        // The sizes are written when the recording ends.
        if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file_->write(wav::pcmHeader(kSampleRate, 1, kBits, 0)) != kHeaderBytes) {
            // The text is taken before the reset destroys the file it comes from.
            const QString error = file_->errorString();
            file_.reset();
            return error;
        }
        source_ = std::make_unique<QAudioSource>(device, format);
        source_->start(file_.get());
        if (source_->error() != QAudio::NoError) {
            source_.reset();
            file_.reset();
            return QStringLiteral("the microphone could not be opened");
        }
        return std::nullopt;
    }

    void stop() override {
        // The source writes into the file, so it ends before the file is measured and closed.
        if (source_) source_->stop();
        source_.reset();
        if (!file_) return;
        // One second is 16000 samples of 2 bytes: a file of 32044 bytes holds 32000 bytes of data.
        const qint64 data = std::max<qint64>(0, file_->size() - kHeaderBytes);
        if (file_->seek(0)) file_->write(wav::pcmHeader(kSampleRate, 1, kBits, quint32(data)));
        file_->close();
        file_.reset();
    }

    ~MicrophoneCapture() override { stop(); }

private:
    std::unique_ptr<QFile> file_;
    std::unique_ptr<QAudioSource> source_;
};

} // namespace

std::unique_ptr<VoiceCapture> makeMicrophoneCapture() {
    return std::make_unique<MicrophoneCapture>();
}

} // namespace halvoro
