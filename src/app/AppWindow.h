#pragma once

#include "core/services/backups/BackupFiles.h"
#include "ui/dashboard/DashboardParts.h"
#include "ui/dashboard/wallet/BuildingChargeDialog.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/shell/Navigator.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QStackedWidget;

namespace halvoro {

class Application;
struct ScenarioDialogContext;
struct Artist;
class Building;
class BuildingBackgroundIO;
class ItemPresenterTable;
struct MicrophoneStreamingScreens;
class HelpManager;
class LocalMusic;
class MusicPages;
class MSearchController;
class MusicPlayer;
struct MusicServerTabs;
struct MusicLibraryParts;
class MapTileSource;
struct ManualConnectionParts;
class KnxDevice;
class NetworkImageCache;
class NetworkImageIO;
class MusicPlayingDialogController;
class LocaleController;
struct RemoteScreens;
struct SecurityScreens;
struct BuildingScreens;
class DesktopNotifier;
class SnackbarToast;
class ThemeManager;

// The application's parts that the item kinds' screens use.
ItemSession itemSessionOf(Application& app);

// The application's one window: its pages by route, following the session's page, and the
// message toast over them.
class AppWindow : public QWidget {
    Q_OBJECT

public:
    AppWindow(Application& app, ThemeManager& theme, LocaleController& locale,
              QWidget* parent = nullptr);
    ~AppWindow() override;

    Navigator& navigator() { return *navigator_; }
    SnackbarToast& toast() { return *toast_; }
    // What the dashboard, its side menu and the message dialogs use.
    DashboardParts dashboardParts();
    // What the building charge dialog uses.
    BuildingChargeParts buildingChargeParts();

private:
    Navigator::RouteTable routeTable();
    QString version() const;
    void makeBuildingScreens();
    // Pushes the route's page, or the page `maker` makes under that name, over the window's
    // pages, closing the dialogs over them.
    void pushOverDialogs(const QString& route, Navigator::PageMaker maker = {});
    // Pushes the management page of `building` over the window's pages and dialogs.
    void openBuildingManager(const std::shared_ptr<Building>& building);
    void openBuildingSettings(const std::shared_ptr<Building>& building, QWidget* from);
    void openDevices(const std::shared_ptr<Building>& building, QWidget* from);
    void openFindDevice(QWidget* from);
    // What the scene dialogs reach, their backups included.
    ScenarioDialogContext sceneContext(Application& app);
    // What the scene or program list's backup button opens: the backups of that kind.
    std::function<void(QWidget*, const std::shared_ptr<Building>&, std::function<void()>)>
    scenarioBackupOpener(Application& app, BackupRestoreMode mode);
    // The device staff's package manager (the side menu offers it only to them).
    void openPackageManager(QWidget* from);
    ManualConnectionParts manualConnectionParts();
    void openGuestManager(const std::shared_ptr<Building>& building, QWidget* from);
    // What the online library's screens take of the window, with their dialogs' openers.
    MusicLibraryParts musicLibraryParts();
    // The now-playing dialog's way to the shown song's artist; none while the library has no
    // artist dialog.
    std::function<void(QWidget* from, const Artist& artist)> nowPlayingArtistOpener();
    // The now-playing dialog of `player` over `from`.
    void openPlayerNowPlaying(QWidget* from, const std::shared_ptr<MusicPlayer>& player);
    // The online library's songs, artists, playlists and search tabs of the music page.
    MusicServerTabs musicServerTabs();

    Application& app_;
    ThemeManager& theme_;
    LocaleController& locale_;
    QStackedWidget* stack_ = nullptr;
    std::unique_ptr<Navigator> navigator_;
    SnackbarToast* toast_ = nullptr;
    DesktopNotifier* notifier_ = nullptr;
    std::unique_ptr<BuildingBackgroundIO> backgrounds_;
    std::unique_ptr<ItemPresenterTable> itemPresenter_;
    std::unique_ptr<BuildingScreens> buildingScreens_;
    std::unique_ptr<SecurityScreens> securityScreens_;
    std::unique_ptr<RemoteScreens> remoteScreens_;
    // The music page's controller lives with the window.
    // The covers and pictures of the online library, downloaded once and kept on disk.
    std::unique_ptr<NetworkImageCache> images_;
    // The pictures of now playing, over the same cache.
    std::unique_ptr<NetworkImageIO> coverImages_;
    // The street map of the building settings' location page, made when it is first opened.
    std::unique_ptr<MapTileSource> settingsMapTiles_;
    std::unique_ptr<MusicPages> musicPages_;
    // The library's search of the music page's building, kept while its tab is not shown.
    std::unique_ptr<MSearchController> librarySearch_;
    // What the now-playing dialog shows beside the player: one for the whole window.
    std::unique_ptr<MusicPlayingDialogController> nowPlaying_;
    // The songs of this computer, for the music page's "My Storage" and the SD card's uploads.
    std::unique_ptr<LocalMusic> localMusic_;
    std::unique_ptr<MicrophoneStreamingScreens> microphone_;
    // What every item kind's screens take of the window, which the program dialogs reach too.
    std::unique_ptr<ItemScreenParts> itemParts_;
    std::unique_ptr<ProgramDialogContext> programs_;
    // The building the management route shows next.
    std::weak_ptr<Building> managedBuilding_;
    // Help topics of the screens, shown over this window.
    std::unique_ptr<HelpManager> help_;
};

} // namespace halvoro
