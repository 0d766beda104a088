#pragma once

#include "core/services/music/microphone/MicrophoneStreamingController.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolButton;
class QWidget;

namespace halvoro {

enum class Language;
class Building;
class CircularProgress;
class DisplayAwake;
class MusicPlayer;
class SegmentedSwitch;
class Snackbar;
struct ThemeColors;

// What the voice announcement's dialog reaches: each opening makes a fresh controller from
// `parts`, and holds the display awake while it is open.
struct MicrophoneStreamingScreens {
    const ThemeColors& theme;
    // The language of the notices of what is still to come; the dialog's own texts are Persian.
    const Language& language;
    const Snackbar& snackbar;
    std::function<MicrophoneStreamingParts()> parts;
    DisplayAwake& displayAwake;
    // The player's volume sheet; unset, its button shows that it is still to come.
    std::function<void(const std::shared_ptr<MusicPlayer>& player, QWidget* from)>
        openVolumeSheet{};
};

// The voice announcement "Murelda" of a building: record the microphone, stream it live to a
// chosen player, play the recording here or on the player, or keep it on the player's SD card.
// Its texts are Persian in every language.
class MicrophoneStreamingDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    MicrophoneStreamingDialog(std::shared_ptr<Building> building,
                              const MicrophoneStreamingScreens& screens);
    ~MicrophoneStreamingDialog() override;

    // Opens the dialog for `building` over `from`'s window.
    static void open(QWidget* from, std::shared_ptr<Building> building,
                     const MicrophoneStreamingScreens& screens);

    MicrophoneStreamingController& controller() const { return *controller_; }
    SegmentedSwitch* liveSwitch() const { return live_; }
    QComboBox* players() const { return players_; }
    QSlider* volume() const { return volume_; }
    QToolButton* equaliser() const { return equaliser_; }
    QPushButton* recordButton() const { return record_; }
    QLabel* time() const { return time_; }
    QWidget* recordingActions() const { return actions_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* playOnDeviceButton() const { return playOnDevice_; }
    QPushButton* playButton() const { return play_; }
    CircularProgress* uploading() const { return uploading_; }
    QProgressBar* sdProgress() const { return sdProgress_; }

private:
    MicrophoneStreamingDialog(std::shared_ptr<Building> building,
                              const MicrophoneStreamingScreens& screens, QWidget* content);
    QWidget* buildTop();
    void redraw();
    void askSdName(const QString& initial);
    void askReplace();
    void shut();

    const MicrophoneStreamingScreens& screens_;
    std::unique_ptr<MicrophoneStreamingController> controller_;
    bool shut_ = false;
    SegmentedSwitch* live_ = nullptr;
    QComboBox* players_ = nullptr;
    QSlider* volume_ = nullptr;
    QToolButton* equaliser_ = nullptr;
    QPushButton* record_ = nullptr;
    QLabel* time_ = nullptr;
    CircularProgress* uploading_ = nullptr;
    QWidget* actions_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* playOnDevice_ = nullptr;
    QPushButton* play_ = nullptr;
    QProgressBar* sdProgress_ = nullptr;
};

} // namespace halvoro
