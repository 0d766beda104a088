/*
 * Picks the music player for a music or volume action and hands over to a second dialog, in which
 * the music is edited. The constructor ends with a notice when the window's services are missing,
 * otherwise with a list of players, and for an action that already has a player also with a short
 * timer. The list buttons and the timer both lead to openPlayer, which closes this dialog and
 * opens the next from the same opener. What the next dialog calls on saving therefore holds the
 * record and the change callback, not this dialog.
 */
#include "ui/scenario/program/actions/MusicThenDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/model/scenario/program/actions/ThenMusic.h"
#include "core/support/AppSettings.h"
#include "core/support/Clock.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/musicplayer/volume/VolumeSheet.h"
#include "ui/scenario/music/ScenarioMusicPlayerDialog.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/TextRowButton.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
MusicThenDialog::MusicThenDialog(ThenMusic& then, const Parts& parts)
    : ThenDialog(then, parts, new QWidget,
                 Options{.title = textIn(parts.context.language, "موزیک", "Music", "الموسيقى")}),
      record_(then), onChanged_(parts.onChanged) {
    // The player dialog's save is the confirmation.
    doneButton()->hide();
    auto* body = new QVBoxLayout(content());
    body->setContentsMargins(0, 0, 0, 0);
    // openPlayer dereferences context().items. Returning here, before a button or timer exists,
    // keeps it from being reached while that is null.
    if (!parts.context.items) {
        // The music settings ask the online library, a service of the window's session.
        notice_ =
            new QLabel(textIn(parts.context.language, "تنظیمات موزیک در این پنجره در دسترس نیست",
                              "The music settings are not available in this window",
                              "إعدادات الموسيقى غير متاحة في هذه النافذة"));
        notice_->setWordWrap(true);
        notice_->setAlignment(Qt::AlignCenter);
        body->addWidget(notice_);
        return;
    }
    const auto players = parts.building->getMusicPlayers();
    // The music is read without a null check, so the action must already hold one. An id of 0
    // skips the search and leaves just the list.
    if (record_.music->id != 0) {
        const auto own = std::find_if(players.begin(), players.end(), [this](const auto& player) {
            return player->id == record_.music->id;
        });
        // When the stored player is no longer in the building nothing is scheduled, and the user
        // picks another from the list.
        if (own != players.end()) {
            // The action's own music, edited in place; its player cannot change here.
            parts.context.clock.singleShot(kReopenMs,
                                           [self = QPointer<MusicThenDialog>(this), player = *own] {
                                               // The pointer is null if the dialog was destroyed
                                               // before the timer fired, and then nothing opens.
                                               if (self)
                                                   self->openPlayer(player, self->record_.music);
                                           });
        }
    }
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    for (const auto& player : players) {
        auto* button = new TextRowButton(QString::fromStdString(player->name()), 18, 12,
                                         parts.context.theme.textColor);
        parts.context.theme.simpleButtonStyle.applyTo(*button);
        button->setFixedHeight(50);
        // Each click makes a fresh ScenarioMusic from the player, so the action keeps its present
        // music until the player dialog saves.
        connect(button, &QPushButton::clicked, this,
                [this, player] { openPlayer(player, std::make_shared<ScenarioMusic>(*player)); });
        players_.push_back(button);
        column->addWidget(button);
    }
    column->addStretch(1);
    body->addWidget(clearScrollArea(list));
}

QSizeF MusicThenDialog::dialogSize(QSizeF window) const {
    // A window of 600 by 700 gives 300 by 560; from a width of 800 on, the 400 limit holds.
    return {std::min(window.width() / 2, 400.0), std::min(0.8 * window.height(), 800.0)};
}

void MusicThenDialog::openPlayer(const std::shared_ptr<MusicPlayer>& player,
                                 std::shared_ptr<ScenarioMusic> music) {
    const ItemScreenParts& items = *context().items;
    const ScenarioMusicParts musicParts{context().theme,
                                        context().language,
                                        items.session.server,
                                        items.session.clock,
                                        sceneVolumeSheetOpener(context().theme, context().language),
                                        items.session.settings.musicFilesBaseUrl.toStdString()};
    // The type of the record decides this at run time, since both kinds of action reach this class
    // as a ThenMusic reference.
    const bool volumeOnly = dynamic_cast<const ThenVolume*>(&record_) != nullptr;
    // Where this dialog was opened from: the player dialog takes its place there.
    QPointer<QWidget> opener = window()->parentWidget();
    // The callback copies what it needs instead of using `this`. The record goes along as a bare
    // pointer, so the action must outlive the player dialog.
    DialogRoute::closeThen(this, [=, record = &record_, onChanged = onChanged_] {
        if (!opener) return;
        DialogRoute::open(opener,
                          new ScenarioMusicPlayerDialog(
                              player, music,
                              [record, onChanged](const std::shared_ptr<ScenarioMusic>& saved) {
                                  // The music is stored before onChanged runs, so whoever receives
                                  // the action finds the saved music in it.
                                  record->music = saved;
                                  if (onChanged) onChanged(*record);
                              },
                              volumeOnly, musicParts));
    });
}

// Both record types share the one dialog; openPlayer tells them apart.
HALVORO_THEN_DIALOG(ThenMusic, MusicThenDialog);
HALVORO_THEN_DIALOG(ThenVolume, MusicThenDialog);

} // namespace halvoro
