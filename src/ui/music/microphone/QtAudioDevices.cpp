/*
 * Records from and plays to the computer's default audio devices in one shared raw sample format.
 * Both classes expect the same order of calls: open picks the device and refuses one that lacks
 * the format, then start or play runs it until stop. Recorded sound leaves through the chunk
 * signal, and a playback that runs out reports it through finished.
 */
#include "ui/music/microphone/QtAudioDevices.h"

#include "core/services/music/microphone/MicrophoneStreamingController.h"
#include "core/support/AppLogger.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>

namespace halvoro {
namespace {

// With 16-bit samples at 16000 Hz in mono, one second takes 32000 bytes. Raw samples carry no
// header, so recording and playback must both take their format from here.
QAudioFormat recordingFormat() {
    QAudioFormat format;
    format.setSampleRate(MicrophoneStreamingController::kSampleRate);
    format.setChannelCount(MicrophoneStreamingController::kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

class MicrophoneAudioCapture final : public AudioCapture {
public:
    ~MicrophoneAudioCapture() override { stop(); }

    bool open() override {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull() || !device.isFormatSupported(recordingFormat())) {
            AppLogger::d(QStringLiteral("no microphone records 16 kHz mono"));
            return false;
        }
        source_ = std::make_unique<QAudioSource>(device, recordingFormat());
        return true;
    }

    bool start() override {
        if (!source_) return false;
        QIODevice* input = source_->start();
        if (!input || source_->error() != QAudio::NoError) {
            source_->stop();
            return false;
        }
        // Each read is handed on as it came: no re-chunking, no waiting.
        connect(input, &QIODevice::readyRead, this, [this, input] {
            const QByteArray pcm = input->readAll();
            if (!pcm.isEmpty()) Q_EMIT chunk(pcm);
        });
        recording_ = true;
        return true;
    }

    void stop() override {
        if (source_) source_->stop();
        recording_ = false;
    }

    bool recording() const override { return recording_; }

private:
    std::unique_ptr<QAudioSource> source_;
    bool recording_ = false;
};

class SpeakerAudioPreview final : public AudioPreview {
public:
    // The handler is disconnected first, so that the sink's last state change cannot emit finished
    // from an object being destroyed.
    ~SpeakerAudioPreview() override {
        if (sink_) sink_->disconnect(this);
        stop();
    }

    bool open() override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(recordingFormat())) return false;
        sink_ = std::make_unique<QAudioSink>(device, recordingFormat());
        // The sink goes idle once the file has no more samples. Stopping it changes the state
        // again, and stopping_ makes that nested call return at once. The file is closed before
        // finished goes out, so a listener already finds playing() false.
        connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state != QAudio::IdleState && state != QAudio::StoppedState) return;
            if (stopping_ || !file_.isOpen()) return;
            stopping_ = true;
            sink_->stop();
            stopping_ = false;
            file_.close();
            Q_EMIT finished();
        });
        return true;
    }

    bool play(const QString& path) override {
        if (!sink_) return false;
        // Closes the file of an earlier playback, as a QFile cannot take a new name while open.
        stop();
        file_.setFileName(path);
        if (!file_.open(QIODevice::ReadOnly)) return false;
        sink_->start(&file_);
        if (sink_->error() != QAudio::NoError) {
            sink_->stop();
            file_.close();
            return false;
        }
        return true;
    }

    // A stop asked for ends quietly: its caller redraws.
    void stop() override {
        // The open file stands for a playback under way. play() opens it only when there is a
        // sink, so sink_ needs no check below.
        if (!file_.isOpen()) return;
        stopping_ = true;
        sink_->stop();
        stopping_ = false;
        file_.close();
    }

    bool playing() const override { return file_.isOpen(); }

private:
    std::unique_ptr<QAudioSink> sink_;
    QFile file_;
    bool stopping_ = false;
};

} // namespace

std::unique_ptr<AudioCapture> makeMicrophoneAudioCapture() {
    return std::make_unique<MicrophoneAudioCapture>();
}

std::unique_ptr<AudioPreview> makeSpeakerAudioPreview() {
    return std::make_unique<SpeakerAudioPreview>();
}

} // namespace halvoro
