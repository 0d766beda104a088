#include "ui/music/local/LocalMusicBody.h"

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/music/local/LocalFolders.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "ui/music/local/FolderPicker.h"
#include "ui/music/local/MusicDeviceView.h"
#include "ui/music/page/MusicPlayerPageController.h"

#include <QVBoxLayout>

namespace halvoro {

LocalMusicBody::LocalMusicBody(MusicPlayerPageController& page, Parts parts, QWidget* parent)
    : QWidget(parent), disk_(std::make_unique<QtLocalFolders>()),
      picker_(std::make_unique<QtFolderPicker>()),
      device_(std::make_unique<MusicDeviceController>(page.player().get(), parts.store,
                                                      std::move(parts.defaultFolders), *disk_)),
      view_(new MusicDeviceView(*device_, *picker_, parts.theme, parts.language)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->showTab(page.currentTab());
    connect(&page, &MusicPlayerPageController::changed, view_,
            [this, &page] { view_->showTab(page.currentTab()); });
    connect(&page, &MusicPlayerPageController::playerChanged, device_.get(),
            [this](const std::shared_ptr<MusicPlayer>& player) {
                device_->updatePlayer(player.get());
            });
}

// The view goes before the controller it draws.
LocalMusicBody::~LocalMusicBody() {
    delete view_;
}

} // namespace halvoro
