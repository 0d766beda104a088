/*
 * Lays a player's SD card browser over its play bar and puts one button in the dialog's title bar
 * to confirm the choice. The browser and the play bar work on the same shared player, so no result
 * is handed back: the callback takes no argument, and its owner reads the folder from the player.
 * Redrawing touches the play bar alone.
 */
#include "ui/scenario/music/ScenarioMusicOfflineDialog.h"

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "ui/music/playbar/MusicPlayBarWidget.h"
#include "ui/music/sd/MusicSdCardView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

const char* const kChooseFolder = "انتخاب پوشه";

QPushButton* chooseFolderButton(const ThemeColors& theme) {
    auto* button = new IconTextButton(symbolIcon(Symbol::CheckCircle, theme.textColor, 22),
                                      QString::fromUtf8(kChooseFolder));
    theme.simpleButtonStyle.applyTo(*button);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Makes the button before delegating, because the base class needs it in its options while the
// member `choose_` must keep the same pointer.
ScenarioMusicOfflineDialog::ScenarioMusicOfflineDialog(std::shared_ptr<MusicPlayer> player,
                                                       const ScenarioMusicParts& parts,
                                                       std::function<void()> onSave)
    : ScenarioMusicOfflineDialog(std::move(player), parts, std::move(onSave),
                                 chooseFolderButton(parts.theme)) {}

ScenarioMusicOfflineDialog::ScenarioMusicOfflineDialog(std::shared_ptr<MusicPlayer> player,
                                                       const ScenarioMusicParts& parts,
                                                       std::function<void()> onSave,
                                                       QPushButton* choose)
    : FollowsItems<BaseDialogStructure>(
          new QWidget, Options{.title = QStringLiteral(" "), .leftBar = {choose}}, parts.theme),
      player_(std::move(player)), onSave_(std::move(onSave)), choose_(choose),
      browser_(new MusicSdCardView(player_, parts.theme, parts.language)),
      playBar_(new MusicPlayBarWidget(false, player_, {parts.theme, parts.language})) {
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(12, 8, 12, 12);
    column->addWidget(browser_, 1);
    column->addWidget(playBar_);
    connect(choose_, &QPushButton::clicked, this, [this] {
        // The callback is copied into the closure, so running it does not depend on this dialog
        // still existing.
        DialogRoute::closeThen(this, [onSave = onSave_] {
            if (onSave) onSave();
        });
    });
    follow(*player_);
    redraw();
}

void ScenarioMusicOfflineDialog::redraw() {
    // A hidden widget takes no room in the layout, so without a song the browser fills the whole
    // height.
    playBar_->setVisible(!player_->songName.empty());
}

} // namespace halvoro
