#pragma once

#include "core/support/l10n/Language.h"
#include "ui/music/sd/MusicSdCardView.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace halvoro {

class FolderPicker;
class LocalFolders;
class MusicDeviceController;
class MusicDeviceView;
class MusicPlayer;
class MusicPlayerPageController;
class StorageManager;
struct ThemeColors;

// The songs of this computer for the whole window: made when the music page first shows
// "My Storage", so the folders are not scanned at start-up, and kept from then on, so that songs
// being copied to a player's SD card go on while the page shows another mode.
class LocalMusic {
public:
    // `defaultFolders`: the user's music folder and the downloads' music folder.
    LocalMusic(StorageManager& store, QStringList defaultFolders);
    ~LocalMusic();

    // The songs, made for `player` at the first call.
    MusicDeviceController& device(MusicPlayer* player);
    // Null until first asked for.
    MusicDeviceController* existing() const { return device_.get(); }
    FolderPicker& picker() const { return *picker_; }
    // The SD card's paste queues the selected songs for upload, once they are kept.
    MusicSdCardParts sdCardParts();

private:
    StorageManager& store_;
    const QStringList defaultFolders_;
    std::unique_ptr<LocalFolders> disk_;
    std::unique_ptr<FolderPicker> picker_;
    std::unique_ptr<MusicDeviceController> device_;
};

// The music page's "My Storage" body: the songs of this computer for the page's player, its tab
// the page's tab.
class LocalMusicBody : public QWidget {
    Q_OBJECT
public:
    LocalMusicBody(MusicPlayerPageController& page, LocalMusic& music, const ThemeColors& theme,
                   Language language, QWidget* parent = nullptr);

    MusicDeviceView* view() const { return view_; }

private:
    MusicDeviceView* view_;
};

} // namespace halvoro
