#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/voicerecorder/RecorderBackend.h"

#include <QWidget>

#include <memory>
#include <optional>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace halvoro {

class CircularProgress;
class VoiceRecorder;

// Records a voice message of at most 15 seconds on this computer, plays it, names it and
// uploads it to the board's voice recorder, and lists the board's recordings with a delete
// button each. Every text is Persian, in every language.
class VoiceRecorderGsmWidgetRecord : public FollowsItems<QWidget> {
    Q_OBJECT
public:
    static constexpr int kMaxSeconds = 15;

    // `tickMs`: the counter's period.
    VoiceRecorderGsmWidgetRecord(std::shared_ptr<VoiceRecorder> recorder,
                                 std::unique_ptr<RecorderBackend> backend,
                                 const ItemDialogContext& context, int tickMs = 1000,
                                 QWidget* parent = nullptr);
    ~VoiceRecorderGsmWidgetRecord() override;

    // Starts or stops a recording.
    void toggleRecording();
    // Plays the last recording, or stops its playback.
    void togglePlayback();
    // Asks for a name and uploads the last recording under it.
    void upload();
    // Uploads the last recording as `name` (trimmed; nothing for an empty one).
    void uploadAs(const QString& name);
    // Deletes the last recording's local file and forgets it.
    void discard();

    bool recording() const { return recording_; }
    int seconds() const { return seconds_; }
    bool playing() const { return playing_; }
    bool uploading() const { return uploading_; }
    const std::optional<RecordingItem>& lastRecording() const { return lastRecording_; }
    RecorderBackend& backend() const { return *backend_; }

    QPushButton* recordButton() const { return record_; }
    QLabel* counter() const { return counter_; }
    QWidget* recordedCard() const { return recordedCard_; }
    QToolButton* playButton() const { return play_; }
    QToolButton* uploadButton() const { return upload_; }
    CircularProgress* uploadBusy() const { return uploadBusy_; }
    QToolButton* discardButton() const { return discard_; }
    // The board's recordings, one card each, or the text that there is none.
    QWidget* boardList() const { return list_; }
    // The delete buttons of the board's recordings, in the list's order.
    const QList<QToolButton*>& deleteButtons() const { return deletes_; }

private:
    void startRecording();
    void recordingStarted();
    void stopRecording();
    void showStartError(const QString& error);
    void saved(bool saved, const QString& name);
    void redraw() override;
    // The recorder's own news redraw only its list.
    void itemChanged() override { redrawBoardList(); }
    void redrawBoardList();
    // Made at the first playback.
    void preparePlayer();

    std::shared_ptr<VoiceRecorder> recorder_;
    std::unique_ptr<RecorderBackend> backend_;
    ItemDialogContext context_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    bool recording_ = false;
    bool playing_ = false;
    std::optional<QString> playingName_;
    bool ready_ = false;
    std::optional<RecordingItem> lastRecording_;
    QTimer* tick_;
    int seconds_ = 0;
    bool uploading_ = false;

    QPushButton* record_;
    CircularProgress* converting_;
    QLabel* counter_;
    QWidget* recordedCard_;
    QToolButton* play_;
    QToolButton* upload_;
    CircularProgress* uploadBusy_;
    QToolButton* discard_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
    QList<QToolButton*> deletes_;
};

} // namespace halvoro
