#pragma once

#include "core/support/l10n/Language.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace halvoro {

class FolderPicker;
class LocalFolders;
class MusicDeviceController;
class MusicDeviceView;
class MusicPlayerPageController;
class StorageManager;
struct ThemeColors;

// The music page's "My Storage" body as the page shows it: the songs of this computer for the
// page's player, its tab the page's tab. It owns what the view needs for as long as it is shown,
// so the folders are scanned afresh each time the user comes back to this mode.
class LocalMusicBody : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        StorageManager& store;
        // The user's music folder and the downloads' music folder.
        QStringList defaultFolders;
        const ThemeColors& theme;
        Language language;
    };

    LocalMusicBody(MusicPlayerPageController& page, Parts parts, QWidget* parent = nullptr);
    ~LocalMusicBody() override;

    MusicDeviceController& device() const { return *device_; }
    MusicDeviceView* view() const { return view_; }

private:
    std::unique_ptr<LocalFolders> disk_;
    std::unique_ptr<FolderPicker> picker_;
    std::unique_ptr<MusicDeviceController> device_;
    MusicDeviceView* view_;
};

} // namespace halvoro
