/*
 * Builds the local songs' controller on demand and shows it in the music page. LocalMusic owns the
 * controller together with the disk and picker it works with, while a LocalMusicBody borrows them
 * and passes the page's tab and player on. A LocalMusic must therefore outlive its bodies.
 */
#include "ui/music/local/LocalMusicBody.h"

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/music/local/LocalFolders.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "core/services/music/local/SdCardUploads.h"
#include "ui/music/local/FolderPicker.h"
#include "ui/music/local/MusicDeviceView.h"
#include "ui/music/page/MusicPlayerPageController.h"

#include <QVBoxLayout>

namespace halvoro {

LocalMusic::LocalMusic(StorageManager& store, QStringList defaultFolders)
    : store_(store), defaultFolders_(std::move(defaultFolders)),
      disk_(std::make_unique<QtLocalFolders>()), picker_(std::make_unique<QtFolderPicker>()) {}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares them.
LocalMusic::~LocalMusic() = default;

// The player counts at the first call only; later calls return the same controller unchanged.
MusicDeviceController& LocalMusic::device(MusicPlayer* player) {
    if (!device_) {
        device_ = std::make_unique<MusicDeviceController>(player, store_, defaultFolders_, *disk_);
        new SdCardUploads(*device_);
    }
    return *device_;
}

MusicSdCardParts LocalMusic::sdCardParts() {
    // Looked up at each call, so it gives null until device() has run.
    return {.localSongs = [this] { return device_.get(); }, .browseOnly = false};
}

LocalMusicBody::LocalMusicBody(MusicPlayerPageController& page, LocalMusic& music,
                               const ThemeColors& theme, Language language, QWidget* parent)
    : QWidget(parent) {
    MusicDeviceController& device = music.device(page.player().get());
    // An existing controller may still hold the player of an earlier page.
    device.updatePlayer(page.player().get());
    view_ = new MusicDeviceView(device, music.picker(), theme, language);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->showTab(page.currentTab());
    connect(&page, &MusicPlayerPageController::changed, view_,
            [this, &page] { view_->showTab(page.currentTab()); });
    connect(&page, &MusicPlayerPageController::playerChanged, this,
            [&device](const std::shared_ptr<MusicPlayer>& player) {
                device.updatePlayer(player.get());
            });
}

} // namespace halvoro
