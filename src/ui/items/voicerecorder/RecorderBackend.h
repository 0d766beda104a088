#pragma once

#include "ui/items/voicerecorder/VoiceCapture.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace halvoro {

// One finished local recording.
struct RecordingItem {
    QString name{};
    std::optional<QString> path{};
};

// What a local file is, for error messages.
struct RecordingFileInfo {
    bool exists = false;
    qint64 length = 0;
    // The first 64 bytes as lower-case hex pairs separated by spaces.
    QString firstBytesHex{};
};

// Records a voice message into a WAV file of its folder ("rec_<ms since 1970>.wav") and turns
// it into an MP3 file beside it on a worker thread, ready for upload to a board.
class RecorderBackend : public QObject {
    Q_OBJECT
public:
    // The documents folder's "voice_recordings".
    static QString defaultFolder();

    explicit RecorderBackend(QString folder = defaultFolder(),
                             std::unique_ptr<VoiceCapture> capture = makeMicrophoneCapture());
    ~RecorderBackend() override;

    // Makes the folder and starts recording; the error text when it cannot.
    std::optional<QString> start();
    // Ends the recording and converts it; `done` hears the MP3 recording or an error text. It
    // runs later for a recording, at once when nothing was recording (then the recording is
    // "rec_unknown.wav" without a path).
    void stop(std::function<void(const std::variant<RecordingItem, QString>&)> done);
    // The MP3 conversion is running.
    bool converting() const { return converting_; }

    // Deletes the recording's file when it has one that exists.
    static void deleteRecording(const RecordingItem& recording);
    static RecordingFileInfo fileInfo(const QString& path);

Q_SIGNALS:
    void convertingChanged(bool converting);

private:
    QString folder_;
    std::unique_ptr<VoiceCapture> capture_;
    std::optional<QString> recordingPath_;
    bool converting_ = false;
};

} // namespace halvoro
