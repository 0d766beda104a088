#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/scenario/music/ScenarioMusicParts.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace halvoro {

class MusicPlayer;
class ScenarioMusic;

// The music of one player in a scene, or the sound of a volume action (`volumeOnly`): play or
// stop, the SD-card folder or an online playlist, the input, the master level and the play mode,
// edited in place. Input and level changes reach the player at once. Its check mark puts the
// entry into the scene its player's building records, closes, and then hands the entry to
// `onSave`. It follows the player while it shows.
class ScenarioMusicPlayerDialog : public FollowsItems<BaseDialogStructure> {
    Q_OBJECT
public:
    using OnSave = std::function<void(const std::shared_ptr<ScenarioMusic>& music)>;

    ScenarioMusicPlayerDialog(std::shared_ptr<MusicPlayer> player,
                              std::shared_ptr<ScenarioMusic> music, OnSave onSave, bool volumeOnly,
                              const ScenarioMusicParts& parts);

    // min(W / 2, 400) × min(0.8 H, 800) in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;
    // `dir` as the dialog shows it: every "/1" read as the memory card.
    static QString folderText(const std::string& dir);

    QToolButton* saveButton() const { return save_; }
    QPushButton* playButton() const { return play_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* folderButton() const { return folder_; }
    QPushButton* onlineButton() const { return online_; }
    QToolButton* clearOnlineButton() const { return clearOnline_; }
    QWidget* onlineChosenMark() const { return onlineChosen_; }
    QPushButton* inputButton() const { return input_; }
    QLabel* heading() const { return heading_; }
    QSlider* masterSlider() const { return master_; }
    QToolButton* equalizerButton() const { return equalizer_; }
    QToolButton* playModeButton() const { return playMode_; }

private:
    struct Controls;
    ScenarioMusicPlayerDialog(std::shared_ptr<MusicPlayer> player,
                              std::shared_ptr<ScenarioMusic> music, OnSave onSave, bool volumeOnly,
                              const ScenarioMusicParts& parts, Controls controls);
    void redraw() override;
    void selectPlay(bool play);
    void chooseInput();
    void moveMaster(int linear);
    void save();

    std::shared_ptr<MusicPlayer> player_;
    std::shared_ptr<ScenarioMusic> music_;
    OnSave onSave_;
    bool volumeOnly_;
    ScenarioMusicParts parts_;
    bool playSelected_;
    QToolButton* save_;
    QWidget* stateRow_;
    QPushButton* play_;
    QPushButton* stop_;
    QPushButton* folder_;
    QLabel* folderText_;
    QWidget* onlineRow_;
    QPushButton* online_;
    QWidget* onlineChosen_;
    QToolButton* clearOnline_;
    QPushButton* input_;
    QLabel* inputText_;
    QLabel* heading_;
    QWidget* card_;
    QSlider* master_;
    QToolButton* equalizer_;
    QToolButton* playMode_;
};

} // namespace halvoro
