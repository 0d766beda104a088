/*
 * Registers the presenter that decides what a tap on a music player does. The choice rests on the
 * player's building: whether there is one, and whether it is recording a scene. The generic tap
 * stays the way out when there is no building or no music page to open.
 */
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/support/AppSettings.h"
#include "ui/building/ItemPresenter.h"
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/musicplayer/volume/VolumeSheet.h"
#include "ui/scenario/music/ScenarioMusicPlayerDialog.h"

namespace halvoro {
namespace {

// A player's tile: while its building records a scene a tap sets the player's music in the
// scene; otherwise the player becomes the building's music player, is asked for its whole
// state, and the building's music page opens with it.
class MusicPlayerPresenter final : public GenericItemPresenter {
public:
    explicit MusicPlayerPresenter(const ItemScreenParts& parts)
        : GenericItemPresenter(
              [context = parts.context](const std::shared_ptr<Item>& item, QWidget* from) {
                  // The callback holds its own copy of the context, as it outlives the
                  // constructor's argument.
                  openGenericItemDialog(from, item, context);
              },
              parts.context.theme),
          music_{parts.context.theme,
                 parts.context.language,
                 parts.session.server,
                 parts.session.clock,
                 sceneVolumeSheetOpener(parts.context.theme, parts.context.language),
                 parts.session.settings.musicFilesBaseUrl.toStdString()},
          openMusicPage_(parts.openMusicPage) {}

    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        const auto player = std::dynamic_pointer_cast<MusicPlayer>(item);
        Building* building = player ? player->getBuilding() : nullptr;
        // An item of another type fails the cast and takes this way too.
        if (!player || !building) return GenericItemPresenter::onClick(item, from);
        // Both are tested because the scene is dereferenced below.
        if (!building->scenarioMode || !building->scenario) {
            building->musicPlayer = player;
            player->fullStateRequest();
            // By now the player is the building's and its state has been asked for, whichever
            // screen opens.
            if (!openMusicPage_) return GenericItemPresenter::onClick(item, from);
            // The page wants shared ownership, which the plain pointer cannot give. If no shared
            // pointer owns the building, nothing opens.
            if (const auto shown = building->weak_from_this().lock()) openMusicPage_(shown);
            return;
        }
        // Music the scene has for this player goes to the dialog; without it, the dialog starts
        // from music built from the player.
        auto music = building->scenario->musicOf(player->id);
        if (!music) music = std::make_shared<ScenarioMusic>(*player);
        DialogRoute::open(
            from, new ScenarioMusicPlayerDialog(player, std::move(music), {}, false, music_));
    }

private:
    ScenarioMusicParts music_;
    std::function<void(const std::shared_ptr<Building>& building)> openMusicPage_;
};

} // namespace

void registerMusicPlayerUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::musicPlayer, std::make_unique<MusicPlayerPresenter>(parts));
}

} // namespace halvoro
