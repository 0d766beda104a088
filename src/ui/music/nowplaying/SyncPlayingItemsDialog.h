#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;
class QToolButton;

namespace halvoro {

class MusicPlayer;
struct ThemeColors;

// Which of the building's players follow this one. Ticking edits the player's `syncedPlayers`
// in place; "Ok" asks the player to play in sync with them (or alone, with none ticked).
class SyncPlayingItemsDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    static constexpr QSizeF kSize{300, 400};

    struct Row {
        std::shared_ptr<MusicPlayer> player;
        QCheckBox* tick = nullptr;
        QToolButton* volume = nullptr;
    };

    SyncPlayingItemsDialog(std::shared_ptr<MusicPlayer> player, const ThemeColors& theme,
                           const Language& language);

    // The building's players this one can play in sync with, in the building's order.
    static std::vector<std::shared_ptr<MusicPlayer>> syncCandidates(const MusicPlayer& player);

    const std::vector<Row>& rows() const { return rows_; }
    QPushButton* okButton() const { return ok_; }

private:
    SyncPlayingItemsDialog(std::shared_ptr<MusicPlayer> player, const ThemeColors& theme,
                           const Language& language, QPushButton* ok);
    void confirm();

    std::shared_ptr<MusicPlayer> player_;
    QPushButton* ok_;
    std::vector<Row> rows_;
};

} // namespace halvoro
