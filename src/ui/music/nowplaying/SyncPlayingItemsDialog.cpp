/*
 * Builds a dialog with one row for each player that can play in sync with the given one: a tick
 * box, the name and a volume button. syncCandidates chooses the rows, and each tick box edits the
 * player's syncedPlayers list directly, without a copy held by the dialog. confirm sends that list
 * as it stands and then closes the dialog; until then no sync command goes out.
 */
#include "ui/music/nowplaying/SyncPlayingItemsDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/audio/AudioCommands.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/musicplayer/volume/VolumeSheet.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kSyncVolumeIcon = 24;

QPushButton* syncOkButton(const ThemeColors& theme, const Language& language) {
    auto* ok = new QPushButton(uiText(AppLocalizations(language).ok()));
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px; }")
                          .arg(theme.accent.name()));
    return ok;
}

} // namespace

// The button is needed twice, in the base's left bar and in ok_, and the base is built before the
// members. Making it first and passing it to the private constructor serves both.
SyncPlayingItemsDialog::SyncPlayingItemsDialog(std::shared_ptr<MusicPlayer> player,
                                               const ThemeColors& theme, const Language& language)
    : SyncPlayingItemsDialog(std::move(player), theme, language, syncOkButton(theme, language)) {}

SyncPlayingItemsDialog::SyncPlayingItemsDialog(std::shared_ptr<MusicPlayer> player,
                                               const ThemeColors& theme, const Language& language,
                                               QPushButton* ok)
    : BaseDialogStructure(
          new QWidget,
          {.title = textIn(language, "تنظیمات پخش همزمان", "Simultaneous play settings",
                           "Simultaneous play settings"),
           .leftBar = {ok},
           .rightBar = {},
           .closeButton = true,
           .fullScreen = false,
           .portraitSize = kSize,
           .landscapeSize = kSize},
          theme),
      player_(std::move(player)), ok_(ok) {
    connect(ok_, &QPushButton::clicked, this, &SyncPlayingItemsDialog::confirm);
    auto* list = new QVBoxLayout(content());
    list->setContentsMargins(12, 8, 12, 12);
    for (const std::shared_ptr<MusicPlayer>& other : syncCandidates(*player_)) {
        Row row{other, new QCheckBox, nullptr};
        std::vector<std::int64_t>& selection = player_->syncedPlayers;
        const std::int64_t id = other->id;
        // Set before toggled is connected, so showing the present selection does not run the
        // handler that edits it.
        row.tick->setChecked(std::find(selection.begin(), selection.end(), id) != selection.end());
        connect(row.tick, &QCheckBox::toggled, this, [this, id](bool ticked) {
            // The player's own list: what is ticked stays there until it reports anew.
            std::vector<std::int64_t>& chosen = player_->syncedPlayers;
            // The search keeps an id from being added twice and erase from being called with
            // end(). With {4, 7}, ticking 9 gives {4, 7, 9}, and unticking 4 then gives {7, 9}.
            const auto at = std::find(chosen.begin(), chosen.end(), id);
            if (ticked && at == chosen.end()) chosen.push_back(id);
            if (!ticked && at != chosen.end()) chosen.erase(at);
        });
        // The button shares ownership of the row's player but holds theme and language by
        // reference, so both must live as long as the dialog.
        row.volume = symbolButton(
            Symbol::VolumeUp, theme.textColor, kSyncVolumeIcon,
            [this, other, &theme, &language] { openVolumeSheet(this, other, theme, language); });
        auto* line = new QHBoxLayout;
        line->addWidget(row.tick);
        auto* name = new QLabel(QString::fromStdString(other->name()));
        name->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
        name->setAlignment(lineStart(*name));
        line->addWidget(name, 1);
        line->addWidget(row.volume);
        list->addLayout(line);
        rows_.push_back(row);
    }
    // The stretch takes the spare height, so a few rows stay together at the top.
    list->addStretch(1);
}

// The result follows the building's list, not the supported one: with players 3, 5, 8 and
// supported ids {8, 3} it is 3, 8. A supported id without a player in the building is left out,
// and without a building the result is empty.
std::vector<std::shared_ptr<MusicPlayer>>
SyncPlayingItemsDialog::syncCandidates(const MusicPlayer& player) {
    std::vector<std::shared_ptr<MusicPlayer>> candidates;
    const Building* building = player.getBuilding();
    if (!building) return candidates;
    const std::vector<std::int64_t>& supported = player.syncSupportItems;
    for (const std::shared_ptr<MusicPlayer>& other : building->getMusicPlayers())
        if (std::find(supported.begin(), supported.end(), other->id) != supported.end())
            candidates.push_back(other);
    return candidates;
}

void SyncPlayingItemsDialog::confirm() {
    // The list is sent whole, including an id that had no row here to untick. An empty list makes
    // the second argument false, which ends the sync.
    const std::vector<std::int64_t>& selection = player_->syncedPlayers;
    player_->sendCommand(COMM_AUDIO_SYNC(player_->on, !selection.empty(), selection));
    DialogRoute::closeEnclosing(this);
}

} // namespace halvoro
