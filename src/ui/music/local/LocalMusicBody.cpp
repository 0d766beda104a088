#include "ui/music/local/LocalMusicBody.h"

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/music/local/LocalFolders.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "ui/music/local/FolderPicker.h"
#include "ui/music/local/MusicDeviceView.h"
#include "ui/music/page/MusicPlayerPageController.h"

#include <QVBoxLayout>

namespace halvoro {

LocalMusic::LocalMusic(StorageManager& store, QStringList defaultFolders)
    : store_(store), defaultFolders_(std::move(defaultFolders)),
      disk_(std::make_unique<QtLocalFolders>()), picker_(std::make_unique<QtFolderPicker>()) {}

LocalMusic::~LocalMusic() = default;

MusicDeviceController& LocalMusic::device(MusicPlayer* player) {
    if (!device_)
        device_ = std::make_unique<MusicDeviceController>(player, store_, defaultFolders_, *disk_);
    return *device_;
}

MusicSdCardParts LocalMusic::sdCardParts() {
    return {.hasLocalSongs = [this] { return device_ && device_->selectedCount() > 0; },
            .takeLocalSongs =
                [this] {
                    std::vector<QString> paths;
                    if (!device_) return paths;
                    for (const LocalSong& song : device_->songs())
                        if (song.selected) paths.push_back(QString::fromStdString(song.song.path));
                    device_->endSelection();
                    return paths;
                }};
}

LocalMusicBody::LocalMusicBody(MusicPlayerPageController& page, LocalMusic& music,
                               const ThemeColors& theme, Language language, QWidget* parent)
    : QWidget(parent) {
    MusicDeviceController& device = music.device(page.player().get());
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
