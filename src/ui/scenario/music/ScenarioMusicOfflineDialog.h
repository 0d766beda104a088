#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/scenario/music/ScenarioMusicParts.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>
#include <memory>

class QPushButton;

namespace halvoro {

class MusicPlayer;
class MusicPlayBarWidget;
class MusicSdCardView;

// The choice of a folder of a player's SD card for its scene music: the card's browser and,
// while the player knows a song, its play bar under it. "Choose folder" closes and calls `onSave`;
// the folder chosen is the player's `sdPath`.
class ScenarioMusicOfflineDialog : public FollowsItems<BaseDialogStructure> {
    Q_OBJECT
public:
    ScenarioMusicOfflineDialog(std::shared_ptr<MusicPlayer> player, const ScenarioMusicParts& parts,
                               std::function<void()> onSave);

    QPushButton* chooseButton() const { return choose_; }
    MusicSdCardView* browser() const { return browser_; }
    MusicPlayBarWidget* playBar() const { return playBar_; }

private:
    ScenarioMusicOfflineDialog(std::shared_ptr<MusicPlayer> player, const ScenarioMusicParts& parts,
                               std::function<void()> onSave, QPushButton* choose);
    void redraw() override;

    std::shared_ptr<MusicPlayer> player_;
    std::function<void()> onSave_;
    QPushButton* choose_;
    MusicSdCardView* browser_;
    MusicPlayBarWidget* playBar_;
};

} // namespace halvoro
