/*
 * Keeps which building, player and tab the music page shows, along with the home lists of the
 * online library, and turns the page's actions into requests to the player, the boards and the
 * server. Each change of player, storage mode or tab is written first and announced by `changed`
 * last, so a receiver can read the getters at once. The tabs and storage modes on offer are not
 * stored but worked out at each call from the player's mode and its board's session. Answers that
 * come later find the controller through the shared cell `self_`, which the destructor empties.
 */
#include "ui/music/page/MusicPlayerPageController.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/audio/COMM_AUDIO_GET_INFO.h"
#include "core/services/building/BuildingBoardRequests.h"
#include "core/services/music/MusicManager.h"
#include "core/services/session/ItemRenameService.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

MusicPlayerPageController::MusicPlayerPageController(Parts parts,
                                                     std::shared_ptr<Building> building,
                                                     std::shared_ptr<MusicPlayer> player)
    : parts_(parts), self_(std::make_shared<MusicPlayerPageController*>(this)) {
    // The first opening takes the same path as later ones. Its signals reach nobody, since nothing
    // can be connected during construction, so a page takes its first state from the getters.
    updatePlayerAndBuilding(std::move(building), std::move(player));
}

// Pending callbacks hold their own copies of `self_`, so the cell outlives the controller and
// reads as null from here on.
MusicPlayerPageController::~MusicPlayerPageController() {
    *self_ = nullptr;
}

std::shared_ptr<MusicPlayer>
MusicPlayerPageController::choosePlayer(const Building& building,
                                        const std::shared_ptr<MusicPlayer>& given) {
    // A given player wins without a check that it belongs to `building`.
    if (given) return given;
    if (building.musicPlayer) return building.musicPlayer;
    const auto players = building.getMusicPlayers();
    return players.empty() ? nullptr : players.front();
}

std::vector<UsingStorage>
MusicPlayerPageController::storageChoices(std::optional<ConnectionMode> mode) {
    std::vector<UsingStorage> choices;
    // An empty `mode` never equals Local, so a player without a session is offered the same modes
    // as one reached by another kind of link.
    for (const UsingStorage storage : {UsingStorage::server, UsingStorage::local, UsingStorage::sd})
        if (!usingStorageNeedsLocalLink(storage) || mode == ConnectionMode::Local)
            choices.push_back(storage);
    return choices;
}

// The position in the list is the index `changeTab` takes, so the order matters: search must stay
// at index 4 of the server tabs to match `kSearchTab`.
std::vector<MusicPlayerPageController::Tab>
MusicPlayerPageController::tabsOf(UsingStorage storage) {
    switch (storage) {
    case UsingStorage::server:
        return {Tab::home, Tab::songs, Tab::artists, Tab::playlists, Tab::search};
    case UsingStorage::local:
        return {Tab::songs, Tab::artists, Tab::folders, Tab::favourites};
    case UsingStorage::sd:
        return {};
    }
    return {};
}

void MusicPlayerPageController::updatePlayerAndBuilding(std::shared_ptr<Building> building,
                                                        std::shared_ptr<MusicPlayer> player) {
    building_ = std::move(building);
    // Without a building the given player is taken as it is, even none. With one, the result may
    // still be none, and the building's current player is then cleared too.
    player_ = building_ ? choosePlayer(*building_, player) : std::move(player);
    if (building_) {
        building_->musicPlayer = player_;
        // The answer refreshes the boards' addresses and links, which decide "My Storage".
        parts_.boardRequests.musicPageOpening(*building_);
    }
    askPlayerState();
    restartTabs();
    Q_EMIT playerChanged(player_);
    Q_EMIT changed();
}

// Picking none is ignored, so the page keeps its player. The building is told before
// `playerChanged`, so a receiver finds the same player in both places.
void MusicPlayerPageController::switchPlayer(std::shared_ptr<MusicPlayer> player) {
    if (!player) return;
    player_ = std::move(player);
    if (building_) building_->musicPlayer = player_;
    Q_EMIT playerChanged(player_);
    askPlayerState();
    restartTabs();
    Q_EMIT changed();
}

// The mode is kept on the player itself, so each player comes back in its own mode. Choosing the
// mode already set still restarts the tabs.
void MusicPlayerPageController::setStorage(UsingStorage storage) {
    if (!player_) return;
    player_->usingStorage = storage;
    restartTabs();
    Q_EMIT changed();
}

// Each missing step, be it player, board or session, ends in an empty result.
std::optional<ConnectionMode> MusicPlayerPageController::playerLink() const {
    const KnxDevice* board = player_ ? player_->getDevice() : nullptr;
    const BoardSession* session = board ? parts_.boardSessions.find(*board) : nullptr;
    if (!session) return std::nullopt;
    return session->connectionMode();
}

std::vector<UsingStorage> MusicPlayerPageController::storageChoices() const {
    return storageChoices(playerLink());
}

std::vector<MusicPlayerPageController::Tab> MusicPlayerPageController::tabs() const {
    return player_ ? tabsOf(player_->usingStorage) : std::vector<Tab>{};
}

void MusicPlayerPageController::changeTab(int index) {
    const int count = int(tabs().size());
    // With no tabs, as on the SD card, `count` is 0 and each index is refused. The tab already
    // shown is refused too, which spares a redraw.
    if (index < 0 || index >= count || index == currentTab_) return;
    currentTab_ = index;
    Q_EMIT changed();
}

void MusicPlayerPageController::rename(const QString& name) {
    if (!player_) return;
    const AppLocalizations texts(parts_.language);
    parts_.snackbar.displaySnackbar(std::string(texts.pleaseWait()),
                                    std::string(texts.deviceIsDownloadingFromServer()));
    // A refused or failed rename is no success: the name stays and nothing says it was done.
    parts_.renames.renameItem(player_, name.toStdString(),
                              [self = self_, snackbar = &parts_.snackbar,
                               doneText = std::string(texts.doneSuccessfully())](bool renamed) {
                                  if (!renamed) return;
                                  snackbar->displaySnackbar({}, doneText);
                                  if (*self) Q_EMIT(*self)->changed();
                              });
}

template <typename T, typename Ask>
void MusicPlayerPageController::askHomeList(HomeList<T> MusicPlayerPageController::*list, Ask ask) {
    HomeList<T>& asked = this->*list;
    // `asking` keeps a second visit to the home tab from sending the same request while the first
    // is under way.
    if (!asked.pages->models.empty() || asked.asking) return;
    asked.asking = true;
    ask(MusicManager(parts_.server, parts_.musicFilesBaseUrl), asked.pages,
        [self = self_, list](const std::vector<T>&) {
            MusicPlayerPageController* controller = *self;
            if (!controller) return;
            (controller->*list).asking = false;
            Q_EMIT controller->homeChanged();
        });
}

void MusicPlayerPageController::getServerHomeContent() {
    // A list already filled is only shown again; one still empty (or one that failed) is asked.
    Q_EMIT homeChanged();
    // The home lists pair each record with a bool instead of a built card, so this stands in as
    // the builder for songs, playlists and artists alike.
    const auto recordOnly = [](const auto&) { return true; };
    askHomeList(&MusicPlayerPageController::newSongs_,
                [&](const MusicManager& manager, const auto& pages, auto done) {
                    manager.getSongs<bool>({.sort = MusicSortType::newest, .onlyNewMusics = true},
                                           pages, recordOnly, std::move(done));
                });
    askHomeList(&MusicPlayerPageController::playlists_, [&](const MusicManager& manager,
                                                            const auto& pages, auto done) {
        manager.getPlayLists<bool>({.sort = MusicSortType::exclusive, .limitation = kHomePlaylists},
                                   pages, recordOnly, std::move(done));
    });
    askHomeList(&MusicPlayerPageController::artists_, [&](const MusicManager& manager,
                                                          const auto& pages, auto done) {
        manager.getArtists<bool>({.sort = MusicSortType::top, .limitation = kHomeArtists}, pages,
                                 recordOnly, std::move(done));
    });
    askHomeList(&MusicPlayerPageController::featuredSongs_,
                [&](const MusicManager& manager, const auto& pages, auto done) {
                    manager.getSongs<bool>({.sort = MusicSortType::top, .onlySpecials = true},
                                           pages, recordOnly, std::move(done));
                });
}

void MusicPlayerPageController::search(const QString& text) {
    // The tab is switched first, so the search view is up when the text arrives. If it is up
    // already, `changeTab` does nothing and the signal alone starts the new search.
    changeTab(kSearchTab);
    Q_EMIT searchRequested(text);
}

void MusicPlayerPageController::askPlayerState() const {
    if (player_) player_->sendCommand(COMM_AUDIO_GET_INFO(player_->on));
}

void MusicPlayerPageController::restartTabs() {
    // The index alone cannot show a restart: going from server to local storage on tab 0 leaves it
    // at 0 although home has become songs. The generation grows each time and tells the two apart.
    currentTab_ = 0;
    ++tabsGeneration_;
}

} // namespace halvoro
