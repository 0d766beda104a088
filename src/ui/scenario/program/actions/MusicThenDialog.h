#pragma once

#include "ui/scenario/program/ThenDialog.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace halvoro {

class MusicPlayer;
class ScenarioMusic;
class ThenMusic;

// Chooses the player of a music or volume action and opens the scene music dialog on its music,
// volume-only for a volume action; that dialog's save puts the music into the action and hands
// the action back. An action whose player is in the building skips the list: the player dialog
// opens on the action's own music 50 ms after opening. There is no done button.
class MusicThenDialog : public ThenDialog {
    Q_OBJECT
public:
    static constexpr std::int64_t kReopenMs = 50;

    MusicThenDialog(ThenMusic& then, const Parts& parts);
    // min(W / 2, 400) by min(0.8 H, 800).
    QSizeF dialogSize(QSizeF window) const override;

    // One button per music player of the building, in item order.
    const std::vector<QPushButton*>& players() const { return players_; }
    // Shown instead of the list where the window's services are missing; null otherwise.
    QLabel* notice() const { return notice_; }

private:
    // Closes this dialog and opens the player dialog on `music` for `player`.
    void openPlayer(const std::shared_ptr<MusicPlayer>& player,
                    std::shared_ptr<ScenarioMusic> music);

    ThenMusic& record_;
    std::function<void(Then&)> onChanged_;
    std::vector<QPushButton*> players_;
    QLabel* notice_ = nullptr;
};

} // namespace halvoro
