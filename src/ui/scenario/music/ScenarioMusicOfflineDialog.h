#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/scenario/music/ScenarioMusicParts.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace halvoro {

class MusicPlayer;
class MusicSDView;

// The choice of a folder of a player's SD card for its scene music: the card's browser and,
// while the player plays a song, its name under it. "Choose folder" closes and calls `onSave`;
// the folder chosen is the player's `sdPath`.
class ScenarioMusicOfflineDialog : public FollowsItems<BaseDialogStructure> {
    Q_OBJECT
public:
    ScenarioMusicOfflineDialog(std::shared_ptr<MusicPlayer> player, const ScenarioMusicParts& parts,
                               std::function<void()> onSave);

    QPushButton* chooseButton() const { return choose_; }
    MusicSDView* browser() const { return browser_; }
    QLabel* playing() const { return playing_; }

private:
    ScenarioMusicOfflineDialog(std::shared_ptr<MusicPlayer> player, const ScenarioMusicParts& parts,
                               std::function<void()> onSave, QPushButton* choose);
    void redraw() override;

    std::shared_ptr<MusicPlayer> player_;
    std::function<void()> onSave_;
    QPushButton* choose_;
    MusicSDView* browser_;
    QLabel* playing_;
};

} // namespace halvoro
