/*
 * Builds the program's main window and hands the screens what they need from Application, the
 * theme and the locale. The constructor first assembles the long-lived screen contexts, then the
 * navigator over a stacked widget, then the connections. From there the session steers: route
 * signals replace or push pages, server and board signals open dialogs, and route changes go back
 * to the session. Screens get small parts structs whose callbacks lead back into the window, so
 * one dialog can open another. Callbacks reach members through the window at call time, while
 * references and raw pointers in the structs rely on members made earlier.
 */
#include "app/AppWindow.h"

#include "app/Application.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/layout/ItemGroup.h"
#include "core/services/HelpManager.h"
#include "core/services/files/BuildingBackgroundIO.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "core/services/music/microphone/WavFileCapture.h"
#include "core/services/session/ServerPushes.h"
#include "core/services/session/UsersService.h"
#include "ui/building/BuildingActionBar.h"
#include "ui/building/BuildingPage.h"
#include "ui/building/BuildingScreens.h"
#include "ui/building/ItemPresenter.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/buildingsettings/users/CreateUserDialog.h"
#include "ui/buildingsettings/wifi/ManualConnectionDialog.h"
#include "ui/dashboard/DashboardPage.h"
#include "ui/dashboard/HelpDialog.h"
#include "ui/dashboard/wallet/BuildingChargeDialog.h"
#include "ui/dashboard/wallet/WalletDialog.h"
#include "ui/entry/CheckPhonePage.h"
#include "ui/entry/SplashPage.h"
#include "ui/entry/TouchPanelRegistrationPage.h"
#include "ui/guests/GuestManagerDialog.h"
#include "ui/items/ItemFeatures.h"
#include "ui/items/ItemKinds.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/musicplayer/volume/VolumeSheet.h"
#include "ui/items/security/SecurityEntry.h"
#include "ui/items/security/SecurityScreens.h"
#include "ui/items/tracker/MapTileSource.h"
#include "ui/maintenance/BluetoothRequestDialog.h"
#include "ui/maintenance/LogManagerDialog.h"
#include "ui/maintenance/backups/ScenarioProgramBackupDialogs.h"
#include "ui/maintenance/devices/DeviceWifiDialog.h"
#include "ui/maintenance/devices/DevicesDialog.h"
#include "ui/maintenance/devices/FindDeviceDialog.h"
#include "ui/maintenance/packages/PackageManagerDialog.h"
#include "ui/maintenance/sharing/SharedItemsDialog.h"
#include "ui/management/BuildingManagerPage.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/music/library/dialogs/MusicLibraryDialogs.h"
#include "ui/music/library/home/MusicServerView.h"
#include "ui/music/library/playlists/MusicEditPlaylistDialog.h"
#include "ui/music/library/playlists/MusicSongPlaylistsDialog.h"
#include "ui/music/library/search/MSearchController.h"
#include "ui/music/library/search/MusicSearchTab.h"
#include "ui/music/library/tabs/ServerLibraryTabs.h"
#include "ui/music/local/LocalMusicBody.h"
#include "ui/music/local/MusicUploadingDialog.h"
#include "ui/music/microphone/MicrophoneStreamingDialog.h"
#include "ui/music/microphone/QtAudioDevices.h"
#include "ui/music/nowplaying/MusicPlayingDialog.h"
#include "ui/music/nowplaying/MusicPlayingDialogController.h"
#include "ui/music/page/MusicPlayerPage.h"
#include "ui/music/sd/MusicSdCardView.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/scenario/ScenarioDialog.h"
#include "ui/scenario/program/SmartScenarioDialog.h"
#include "ui/shell/DesktopNotifier.h"
#include "ui/shell/ExternalLinks.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/SnackbarToast.h"
#include "ui/shell/ThemeManager.h"
#include "ui/tickets/TicketConversationPage.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QDesktopServices>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace halvoro {

// Setup runs from what others depend on to what depends on it: the help manager, the stack, the
// screen contexts, the navigator, and last the signal connections. The connections name the window
// as context object, so Qt drops them when the window is destroyed and a later signal can't reach
// a dead window.
AppWindow::AppWindow(Application& app, ThemeManager& theme, LocaleController& locale,
                     QWidget* parent)
    : QWidget(parent), app_(app), theme_(theme), locale_(locale) {
    setWindowTitle(QStringLiteral("Halvoro"));
    setMinimumSize(360, 600);
    // The token is asked for through a callback rather than passed once, so a user who signs in
    // after the window was built is picked up. With no user signed in it yields an empty string.
    help_ = std::make_unique<HelpManager>(
        app_.server(), app_.settings().webSite,
        [this] { return app_.auth().user ? app_.auth().user->getToken() : std::string(); },
        // The system's browser takes no header: the token stays with this program rather than
        // going into the address, where logs and history would keep it.
        [](const QString& url, const QString&) { return openExternalLink(QUrl(url)); });
    // Help runs in two steps: showHelp names a tag, and when a list of topics comes back through
    // this signal the dialog offers them. Choosing one calls openHelpPage with its uuid and tag.
    // The colours are read when the dialog opens, not when the window is built.
    connect(help_.get(), &HelpManager::helpListReady, this,
            [this](const std::string& tag, const Json& topics) {
                HelpDialog::open(
                    this, tag, topics,
                    [this](const std::string& uuid, const std::string& topicTag) {
                        help_->openHelpPage(uuid, topicTag);
                    },
                    theme_.colors());
            });
    auto* layout = new QVBoxLayout(this);
    // A layout has style-dependent margins by default; zero lets the pages reach the window's
    // edges.
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget;
    layout->addWidget(stack_);
    // Must come before anything can show a page: the route table's makers dereference
    // buildingScreens_, and that is null until this call. In return, the callbacks made in there
    // mention navigator_, which doesn't exist yet, so none of them may run before the next
    // statement has finished.
    makeBuildingScreens();
    navigator_ = std::make_unique<Navigator>(*stack_, routeTable());
    toast_ = new SnackbarToast(*this);
    toast_->follow(app_.snackbar());
    connect(&app_.tickets(), &TicketConversationPageController::downloadedTo, this,
            [](const QUrl& folder) { QDesktopServices::openUrl(folder); });
    // The session decides the page; the window follows.
    connect(&app_.routes(), &AppRoutes::replaced, this, [this](const std::string& route) {
        navigator_->replaceAll(QString::fromStdString(route));
    });
    connect(&app_.routes(), &AppRoutes::pushed, this,
            [this](const std::string& route) { navigator_->push(QString::fromStdString(route)); });
    // A board's unverified word that this computer is a wall panel becomes the user's choice.
    connect(&app_.touchPanelManager(), &TouchPanelManager::panelModeOffered, this, [this] {
        TouchPanelManager& panels = app_.touchPanelManager();
        // Nothing changes until the user answers yes; any other answer leaves the computer as it
        // is. The callback holds the manager by reference rather than the window, because the
        // manager belongs to the application.
        DialogRoute::open(this, new ConfirmationDialog(
                                    uiText(locale_.texts().becomePanelQuestion()),
                                    [&panels](bool yes) {
                                        if (yes) panels.becomePanel();
                                    },
                                    locale_.texts(), theme_.colors()));
    });
    // A guest asking to enter: the administrator names the guest, or closes the question.
    connect(&app_.serverPushes(), &ServerPushes::guestAccessAsked, this,
            [this](std::int64_t buildingId, const std::string& requestId, const std::string& name,
                   const std::string& guestName) {
                RenameDialog::Options options;
                options.text = QString::fromStdString(guestName);
                options.title = QStringLiteral("آیا اجازه دسترسی به ") +
                                QString::fromStdString(name) + QStringLiteral("می دهید؟");
                // The request's id and building id are copied into the callback, since the
                // signal's arguments are gone by the time the administrator submits. The name sent
                // is the edited text, which starts out as the name the guest gave. Closing the
                // dialog without submitting makes no call to admitGuest here.
                options.onSubmit = [&users = app_.usersService(), buildingId,
                                    requestId](const QString& text) {
                    users.admitGuest(buildingId, requestId, text.toStdString());
                };
                DialogRoute::open(this,
                                  new RenameDialog(options, app_.snackbar(), theme_.colors()));
            });
    // A player's board asks for a user's Bluetooth access, over whatever shows.
    connect(&app_.bluetoothAccess(), &BluetoothAccessService::accessRequested, this,
            [this](const BluetoothAccessRequest& request) {
                BluetoothAccessService& access = app_.bluetoothAccess();
                // The final callback calls requestDone on the service, so the service learns that
                // the dialog has finished with this request. Drop it and the service gets no such
                // word from the window.
                BluetoothRequestDialog::open(this, request,
                                             {access, theme_.colors(), app_.language()},
                                             [&access] { access.requestDone(); });
            });
    // The path starts with a slash and is appended to crmServer as it stands, so the setting is
    // expected to end without one. The notifier has to exist before the staffNotified connection
    // below can deliver anything to it.
    notifier_ = new DesktopNotifier(
        app_.snackbar(), QUrl(app_.settings().crmServer + QStringLiteral("/Identity/Tickets/all")),
        this);
    connect(&app_.serverPushes(), &ServerPushes::staffNotified, this,
            [this](const std::string& title, const std::string& body) {
                notifier_->show(QString::fromStdString(title), QString::fromStdString(body));
            });
    // Going back to a page below tells the session which page shows.
    connect(navigator_.get(), &Navigator::routeChanged, this,
            [this](const QString& route) { app_.routes().shown(route.toStdString()); });
}

// Defined here rather than in the header because std::unique_ptr must see the complete type it
// deletes, and the includes above provide those types.
AppWindow::~AppWindow() = default;

// Needs images_ to exist, since the parts refer to the cache itself; makeBuildingScreens creates
// it before its first call here. The openers call this method again only when they are used, so
// building the parts doesn't recurse, and a dialog opened later gets the theme and language of
// that moment.
MusicLibraryParts AppWindow::musicLibraryParts() {
    Application& app = app_;
    // Each opener hands its dialog the parts anew, so that the dialogs open one another.
    return MusicLibraryParts{
        .server = app.server(),
        .musicFilesBaseUrl = app.settings().musicFilesBaseUrl.toStdString(),
        .images = *images_,
        .auth = app.auth(),
        .theme = theme_.colors(),
        .language = app.language(),
        .openArtist =
            [this](QWidget* from, const std::shared_ptr<Building>& building, const Artist& artist) {
                openMusicArtistDialog(from, building, artist, musicLibraryParts());
            },
        .openAlbum =
            [this](QWidget* from, const std::shared_ptr<Building>& building, const Album& album) {
                openMusicAlbumDialog(from, building, album, musicLibraryParts());
            },
        .openPlaylist =
            [this](QWidget* from, const std::shared_ptr<Building>& building,
                   const Playlist& playlist) {
                openMusicPlaylistDialog(from, building, playlist, musicLibraryParts());
            },
        .openSongPlaylists =
            [this](QWidget* from, const Song& song) {
                openMusicSongPlaylistsDialog(from, song, musicLibraryParts());
            },
        .openNowPlaying =
            [this](QWidget* from, const std::shared_ptr<MusicPlayer>& player) {
                openPlayerNowPlaying(from, player);
            }};
}

// Supplies makers for the server library's tabs rather than the tabs themselves. Each maker asks
// the page for its building when it runs, so a tab made later belongs to the building the page
// shows then.
MusicServerTabs AppWindow::musicServerTabs() {
    const auto building = [](MusicPlayerPageController& page) { return page.building(); };
    return {.makeSongsTab = [this, building](MusicPlayerPageController& page,
                                             QWidget* parent) -> QWidget* {
                return new ServerMusicsTab(parent, building(page), musicLibraryParts());
            },
            .makeArtistsTab = [this, building](MusicPlayerPageController& page,
                                               QWidget* parent) -> QWidget* {
                return new ServerArtistsTab(parent, building(page), musicLibraryParts());
            },
            .makePlaylistsTab = [this, building](MusicPlayerPageController& page,
                                                 QWidget* parent) -> QWidget* {
                // The playlists tab gets one opener beyond the shared parts: the edit dialog. The
                // optional playlist and the done callback are moved on to the dialog, which is
                // expected to report through done whether anything was saved.
                return new ServerPlaylistsTab(
                    parent, building(page), musicLibraryParts(),
                    [this](QWidget* from, std::optional<Playlist> playlist,
                           std::function<void(bool saved)> done) {
                        openMusicEditPlaylistDialog(from, musicLibraryParts(), std::move(playlist),
                                                    std::move(done));
                    });
            },
            .makeSearchTab = [this](MusicPlayerPageController& page, QWidget* parent) -> QWidget* {
                // The search outlives its tab: the text, the kind and the results stay while the
                // page shows another tab, and a new building starts a new search.
                if (!librarySearch_ || librarySearch_->building() != page.building())
                    librarySearch_ = std::make_unique<MSearchController>(
                        page.building(), musicLibraryParts(), width());
                // The tab only refers to the controller; the window owns it through
                // librarySearch_. The window's width is passed when the controller is made, so
                // reopening the tab for the same building keeps the controller and the width it
                // was given.
                auto* tab = new MusicSearchTab(*librarySearch_, musicLibraryParts(), parent);
                // The tab is the context object, so the connection dies with it. Otherwise a
                // search requested after the user left the tab would call into a deleted widget,
                // and each reopening would add another live handler.
                connect(&page, &MusicPlayerPageController::searchRequested, tab,
                        [tab](const QString& text) { tab->search(text); });
                return tab;
            }};
}

// Every opening uses the same nowPlaying_ controller, so its state carries over from one dialog to
// the next. The guest flag is false when nobody is signed in, because the user pointer is tested
// before its field is read.
void AppWindow::openPlayerNowPlaying(QWidget* from, const std::shared_ptr<MusicPlayer>& player) {
    Application& app = app_;
    const auto& user = app.auth().user;
    openNowPlaying(from, player,
                   {.theme = theme_.colors(),
                    .language = app.language(),
                    .controller = *nowPlaying_,
                    .guest = user && user->guest,
                    .images = coverImages_.get(),
                    .search =
                        [this](const std::string& genre) {
                            // The search belongs to the music page, not to the player's dialog.
                            // When no music page is there the controller is null and the request
                            // does nothing.
                            if (auto* page = musicPages_->controller())
                                page->search(QString::fromStdString(genre));
                        },
                    .openArtist = nowPlayingArtistOpener(),
                    .openSongPlaylists = musicLibraryParts().openSongPlaylists});
}

// Adapts the library's three-argument artist opener to the two arguments the player's dialog has,
// by filling in the building. The building is looked up at the click, not when the dialog opens;
// with no music page at that moment, the click does nothing.
std::function<void(QWidget*, const Artist&)> AppWindow::nowPlayingArtistOpener() {
    auto open = musicLibraryParts().openArtist;
    // An empty opener is handed on as empty. Wrapped in the lambda below it would look callable,
    // and calling it would throw std::bad_function_call.
    if (!open) return {};
    // The artist's dialog belongs to the building of the music page that shows the player.
    return [this, open = std::move(open)](QWidget* from, const Artist& artist) {
        if (const MusicPlayerPageController* page = musicPages_->controller())
            open(from, page->building(), artist);
    };
}

// Creates the contexts that the screens share, in an order that matters wherever a later one takes
// a reference or pointer to an earlier one: images_ before coverImages_ and the library parts,
// itemPresenter_ and backgrounds_ before buildingScreens_, itemParts_ before programs_. Members
// used only inside callbacks are free of that order, as long as they exist when the callback runs.
void AppWindow::makeBuildingScreens() {
    // canRead makes a quick check that Qt recognises the image data; it doesn't decode the
    // picture. A file that passes can therefore still fail when it is loaded.
    backgrounds_ = std::make_unique<BuildingBackgroundIO>(
        FileManager(&app_.server()),
        [](const QString& path) { return QImageReader(path).canRead(); });
    // Lambdas below capture this local reference by reference. That binds them to the Application
    // object itself, so they stay valid after the method returns, provided the application
    // outlives the window.
    Application& app = app_;
    // Builds a new context on each call instead of keeping one, so a dialog opened later gets the
    // colours and language of that time. It is copied into the callbacks below, because the lambda
    // itself is a local that ends with this method.
    const auto itemDialogs = [this, &app] {
        return ItemDialogContext{theme_.colors(), app.language(), app.snackbar(),
                                 app.itemRenames()};
    };
    // Covers are kept in a subfolder of the user's cache location, with the default limit for what
    // stays in memory. The TLS configuration comes from a callback, so the cache can ask for the
    // current one instead of holding a copy from start-up.
    images_ = std::make_unique<NetworkImageCache>(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/covers"),
        nullptr, NetworkImageCache::kDefaultMemoryBytes,
        [this] { return app_.http().tlsConfiguration(); });
    // Works on the same cache rather than a second one. It keeps to *images_, so images_ mustn't
    // be replaced while this object is in use.
    coverImages_ = std::make_unique<NetworkImageIO>(*images_);
    localMusic_ = std::make_unique<LocalMusic>(
        app.store(), MusicDeviceController::defaultFolders(FileManager(&app.server())));
    const std::string musicFiles = app.settings().musicFilesBaseUrl.toStdString();
    // Made once and kept by the window, because openPlayerNowPlaying hands the same controller to
    // each dialog it opens.
    nowPlaying_ = std::make_unique<MusicPlayingDialogController>(
        MusicPlayingDialogController::libraryLookup(app.server(), musicFiles), &app.server(),
        musicFiles);
    // The music pages get makers for their views, so a local, SD card or server view is built only
    // when a page asks for it. New pages go through pushOverDialogs, which closes open dialogs
    // first. Calling musicLibraryParts here is what requires images_ to be set already.
    musicPages_ = std::make_unique<MusicPages>(
        MusicPageParts{
            .controller = {app.boardRequests(), app.boardSessions(), app.itemRenames(),
                           app.snackbar(), app.language(), app.server(),
                           app.settings().musicFilesBaseUrl.toStdString()},
            .theme = theme_.colors(),
            .playBar = {theme_.colors(), app.language(),
                        [this](QWidget* from, const std::shared_ptr<MusicPlayer>& player) {
                            openPlayerNowPlaying(from, player);
                        }},
            .showHelp =
                [this](const std::string& tag) { help_->showHelp(tag, [](const QString&) {}); },
            .back = [this] { navigator_->back(); },
            .makeLocalView = [this, &app](MusicPlayerPageController& page) -> QWidget* {
                return new LocalMusicBody(page, *localMusic_, theme_.colors(), app.language());
            },
            .makeSdView = [this,
                           itemDialogs](const std::shared_ptr<MusicPlayer>& player) -> QWidget* {
                return new MusicSdCardView(player, itemDialogs(), localMusic_->sdCardParts());
            },
            .makeUploadingIndicator = [this, &app]() -> QWidget* {
                // A null answer means there is no device controller to report on, and the page
                // then gets no indicator. The page must accept a null widget from this maker.
                MusicDeviceController* device = localMusic_->existing();
                return device
                           ? new MusicUploadingIndicator(*device, theme_.colors(), app.language())
                           : nullptr;
            },
            .library = musicLibraryParts(),
            .serverTabs = musicServerTabs()},
        [this](const QString& route, std::function<QWidget*()> make) {
            pushOverDialogs(route, std::move(make));
        });
    // Common equipment for the item screens: how to push a page, go back, show help or open music.
    // This local is passed to the presenters and to the security and remote screens, and is copied
    // into itemParts_ further down for the programs.
    const ItemScreenParts itemParts{
        .context = itemDialogs(),
        .session = itemSessionOf(app),
        .openPage =
            [this](const QString& route, std::function<QWidget*()> make) {
                pushOverDialogs(route, std::move(make));
            },
        .back = [this] { navigator_->back(); },
        .replaceAll =
            [this, &app](const std::string& route) {
                // The page opens afresh over no dialog.
                while (DialogRoute* top = DialogRoute::topmostOver(this)) {
                    // The loop ends only when topmostOver finds no more dialogs, so hiding and
                    // closing must take this one out of its answer. Several stacked dialogs go
                    // from the top down, for example a rename dialog before the item dialog
                    // beneath it.
                    top->hide();
                    top->close();
                }
                // Goes through the session's routes rather than straight to the navigator, so the
                // session knows the new page; the window follows by the replaced signal connected
                // in the constructor.
                app.routes().replaceAll(route);
            },
        .showHelp = [this](const std::string& tag) { help_->showHelp(tag, [](const QString&) {}); },
        .openMusicPage =
            [this](const std::shared_ptr<Building>& building) { musicPages_->open(building); }};
    // The generic presenter is handed over with its ownership and carries its own way of opening a
    // dialog. The result is what the building screens, the logs and the shared items refer to, so
    // it must stay in place as long as they are in use.
    itemPresenter_ =
        makeItemPresenters(std::make_unique<GenericItemPresenter>(
                               [itemDialogs](const std::shared_ptr<Item>& item, QWidget* from) {
                                   openGenericItemDialog(from, item, itemDialogs());
                               },
                               theme_.colors()),
                           itemParts);
    securityScreens_ = std::make_unique<SecurityScreens>(securityScreensOf(itemParts));
    remoteScreens_ = std::make_unique<RemoteScreens>(remoteScreensOf(itemParts));
    microphone_ = std::make_unique<MicrophoneStreamingScreens>(MicrophoneStreamingScreens{
        theme_.colors(), app.language(), app.snackbar(),
        [&app] {
            // An empty microphoneFile selects the real microphone; any other value is taken as the
            // path of a WAV file that is played in as if it were recorded. The choice is made on
            // each run of this factory, which also gives every streaming its own capture object.
            const AppSettings& settings = app.settings();
            std::unique_ptr<AudioCapture> capture;
            if (settings.microphoneFile.isEmpty())
                capture = makeMicrophoneAudioCapture();
            else
                capture = std::make_unique<WavFileCapture>(settings.microphoneFile);
            // QDir::tempPath gives a path without a closing slash, so one is added for use as a
            // folder prefix: "/tmp" becomes "/tmp/". The capture is moved in, which leaves the new
            // parts as its only owner.
            return MicrophoneStreamingParts{app.boardSessions(),
                                            app.fileTransfers(),
                                            app.apiContext(),
                                            StreamUDP::configFromSettings(settings),
                                            std::move(capture),
                                            makeSpeakerAudioPreview(),
                                            QDir::tempPath() + QLatin1Char('/')};
        },
        app.displayAwake()});
    // A copy on the heap, because the programs' context below takes a plain pointer to it and the
    // local itemParts ends with this method. It must therefore live as long as programs_.
    itemParts_ = std::make_unique<ItemScreenParts>(itemParts);
    programs_ = std::make_unique<ProgramDialogContext>(ProgramDialogContext{
        theme_.colors(), app.language(), app.clock(), app.snackbar(), app.auth(),
        app.programActions(), app.serviceManager().scenarioManagement, itemParts_.get(),
        [this](const std::string& tag) { help_->showHelp(tag, [](const QString&) {}); }});
    // Set after construction, with Program mode; sceneContext uses the same opener with Scenario
    // mode. The mode is the only thing that tells the two kinds of backup apart here.
    programs_->openBackup = scenarioBackupOpener(app, BackupRestoreMode::Program);
    // The values are given by position, so a new field in the struct has to be matched here at the
    // same place. The callbacks are assigned one by one below, once the object exists, and must be
    // in place before a building page is shown.
    buildingScreens_ = std::make_unique<BuildingScreens>(
        BuildingScreens{locale_.texts(),
                        theme_.colors(),
                        app.auth(),
                        app.authFlows(),
                        app.buildingController(),
                        app.boardSessions(),
                        app.boardRequests(),
                        app.boardLink(),
                        app.apiContext(),
                        app.snackbar(),
                        *backgrounds_,
                        *itemPresenter_,
                        app.clock(),
                        app.remoteLists(),
                        app.displaySettings(),
                        {},
                        [&app](const std::string& route) { app.routes().replaceAll(route); }});
    buildingScreens_->openGroupDialog = [this, itemDialogs](const std::shared_ptr<ItemGroup>& group,
                                                            QWidget* from) {
        // Presenters get the first try at a group. Only when openGroup answers false does the
        // generic dialog open, on the group's master item and with the group passed along. A group
        // without a master then opens nothing.
        if (itemPresenter_->openGroup(group, from)) return;
        if (const auto master = group->master())
            openGenericItemDialog(from, master, itemDialogs(), group);
    };
    buildingScreens_->remotes = remoteScreens_.get();
    // Passes the same five parts, in the same order, as manualConnectionParts, so a change to that
    // struct touches both places.
    buildingScreens_->openManualConnection = [this, &app](KnxDevice& board, QWidget* from) {
        ManualConnectionDialog::open(from, {}, {}, board, nullptr,
                                     {app.buildingSettings().wifi(), app.snackbar(), app.clock(),
                                      theme_.colors(), app.language()});
    };
    buildingScreens_->showHelp = [this](const std::string& topic, QWidget*) {
        help_->showHelp(topic, [](const QString&) {});
    };
    // Makes a new action bar for a building. Its feature callback returns true when the feature
    // was handled here and false when it wasn't, so each branch must return true after opening its
    // screen.
    buildingScreens_->makeActionBar = [this, &app,
                                       itemDialogs](const std::shared_ptr<Building>& building) {
        return new BuildingActionBar(
            building,
            BuildingFeatureContext{
                sceneContext(app), app.buildingController(), app.boardRequests(),
                [this, &app, itemDialogs](BuildingFeature feature, QWidget* from,
                                          const std::shared_ptr<Building>& shown) {
                    // Item features come first, and a true answer ends the search. A feature that
                    // openItemFeature handles never reaches the branches below, so adding one
                    // there takes precedence over a branch of the same name here.
                    if (openItemFeature(feature, from, *shown, itemDialogs())) return true;
                    if (feature == BuildingFeature::Devices) {
                        openDevices(shown, from);
                        return true;
                    }
                    if (feature == BuildingFeature::Settings) {
                        openBuildingSettings(shown, from);
                        return true;
                    }
                    if (feature == BuildingFeature::Guest) {
                        openGuestManager(shown, from);
                        return true;
                    }
                    // The menu offers it to the building's administrator only.
                    if (feature == BuildingFeature::BuildingCharge && shown->isAdmin) {
                        // Someone who isn't an administrator fails the condition above, matches
                        // none of the later branches and ends at the false return, so this check
                        // holds even if the feature is asked for by another way than the menu.
                        BuildingChargeDialog::open(from, shown, buildingChargeParts());
                        return true;
                    }
                    if (feature == BuildingFeature::Logs) {
                        LogManagerDialog::open(from, shown,
                                               {*itemPresenter_, theme_.colors(), app.language()});
                        return true;
                    }
                    if (feature == BuildingFeature::Programs) {
                        // Refers to the shared programs_ context instead of building a new one, so
                        // what was set on it in makeBuildingScreens, such as the backup opener,
                        // applies to each opening.
                        SmartScenarioDialog::open(from, shown, *programs_);
                        return true;
                    }
                    if (feature == BuildingFeature::Security) {
                        SecurityEntry::start(*securityScreens_, shown, from);
                        return true;
                    }
                    if (feature == BuildingFeature::Music) {
                        musicPages_->open(shown);
                        return true;
                    }
                    if (feature == BuildingFeature::Remotes) {
                        openRemoteList(*remoteScreens_, shown, nullptr, from);
                        return true;
                    }
                    if (feature == BuildingFeature::Murelda) {
                        MicrophoneStreamingDialog::open(from, shown, *microphone_);
                        return true;
                    }
                    if (feature == BuildingFeature::SharedItems) {
                        SharedItemsDialog::open(from, {app.itemShareController(),
                                                       app.buildingController(), app.auth(),
                                                       *itemPresenter_, app.clock(), app.snackbar(),
                                                       theme_.colors(), app.language()});
                        return true;
                    }
                    // Tells the caller that nothing was opened.
                    return false;
                }});
    };
    buildingScreens_->saveScenario = [&app](Building& building, const std::string& name,
                                            std::function<void()> onSaved) {
        app.scenarioActions().save(building, name, std::move(onSaved));
    };
    // The building page names the register the sheet should work on; the microphone's sheet below
    // passes an empty options struct and so keeps that struct's defaults.
    buildingScreens_->openVolumeSheet =
        [this, &app](QWidget* from, const std::shared_ptr<MusicPlayer>& player, std::int64_t reg) {
            openVolumeSheet(from, player, theme_.colors(), app.language(), {.reg = reg});
        };
    microphone_->openVolumeSheet = [this, &app](const std::shared_ptr<MusicPlayer>& player,
                                                QWidget* from) {
        openVolumeSheet(from, player, theme_.colors(), app.language(), {});
    };
    buildingScreens_->openTickets = [this, &app](const std::shared_ptr<Building>& building,
                                                 QWidget*) {
        // The building is set before the page is pushed, because the ticket page is built on this
        // same controller and is given no building of its own.
        app.tickets().setBuilding(building);
        navigator_->push(QStringLiteral("/ticketConversation"));
    };
    // Replaces the texts inside the shared struct, so a building page made afterwards, which is
    // built from *buildingScreens_, starts with the new language.
    connect(&locale_, &LocaleController::languageChanged, this,
            [this] { buildingScreens_->texts = locale_.texts(); });
}

// Closes the dialogs over the window from the top down and then pushes the page; left open, they
// would cover it. As in the replaceAll callback above, the loop depends on hide and close removing
// each dialog from topmostOver's answer.
void AppWindow::pushOverDialogs(const QString& route, Navigator::PageMaker maker) {
    // The page goes over the dialogs it was opened from.
    while (DialogRoute* top = DialogRoute::topmostOver(this)) {
        top->hide();
        top->close();
    }
    // A maker builds a page that the route table doesn't know, such as one bound to a particular
    // item. Without one the navigator gets the route alone, as openBuildingManager does with
    // "/buildingManager", and the page comes from the table.
    if (maker)
        navigator_->push(route, std::move(maker));
    else
        navigator_->push(route);
}

// Collects what a manual Wi-Fi connection needs, for the device list and the device search alike.
// It is built anew on each call, so theme and language are current.
ManualConnectionParts AppWindow::manualConnectionParts() {
    Application& app = app_;
    return {app.buildingSettings().wifi(), app.snackbar(), app.clock(), theme_.colors(),
            app.language()};
}

// The user is passed as it is at the moment of opening. The picture loader goes in as a plain
// pointer that the window keeps owning, so the dialog mustn't delete it.
void AppWindow::openDevices(const std::shared_ptr<Building>& building, QWidget* from) {
    Application& app = app_;
    DevicesDialog::open(from, building,
                        {.devices = app.devices(),
                         .sessions = app.boardSessions(),
                         .clock = app.clock(),
                         .theme = theme_.colors(),
                         .language = app.language(),
                         .user = app.auth().user,
                         .openWifi =
                             [this](QWidget* over, KnxDevice& board, KnxDevice* mainBoard) {
                                 // The Wi-Fi dialog opens over the widget that asked for it, not
                                 // over the one the device list came from, and its parts are
                                 // fetched at the click.
                                 DeviceWifiDialog::open(over, board, mainBoard,
                                                        manualConnectionParts());
                             },
                         .images = coverImages_.get(),
                         .webSite = app.settings().webSite.toStdString()});
}

// Context for the building's scenes, filled by position. It differs from the programs' context in
// its backup opener, which works in Scenario mode, so restoring from here concerns scenes rather
// than programs.
ScenarioDialogContext AppWindow::sceneContext(Application& app) {
    return {theme_.colors(),
            app.language(),
            app.clock(),
            app.auth(),
            app.snackbar(),
            app.scenarioActions(),
            app.serviceManager().scenarioManagement,
            [this](const std::string& tag) { help_->showHelp(tag, [](const QString&) {}); },
            scenarioBackupOpener(app, BackupRestoreMode::Scenario)};
}

// Returns an opener bound to one backup mode. The mode is copied into it and the application is
// held by reference, while the screen parts are put together only when the dialog opens, so they
// carry the theme and language of that time.
std::function<void(QWidget*, const std::shared_ptr<Building>&, std::function<void()>)>
AppWindow::scenarioBackupOpener(Application& app, BackupRestoreMode mode) {
    return [this, &app, mode](QWidget* from, const std::shared_ptr<Building>& building,
                              std::function<void()> onRestored) {
        ScenarioProgramBackupRestoreDialog::open(
            from,
            BackupScreens{theme_.colors(), app.language(), app.clock(), app.snackbar(),
                          app.server(), app.auth()},
            app.scenarioBackups(), mode, building, std::move(onRestored));
    };
}

// Errors from the search are written to the log as warnings, without the quotation marks Qt would
// otherwise put around a QString; this callback shows nothing to the user. Links go through
// openExternalLink, as in the help manager.
void AppWindow::openFindDevice(QWidget* from) {
    Application& app = app_;
    FindDeviceDialog::open(
        from, {.devices = app.devices(),
               .manual = manualConnectionParts(),
               .webSite = app.settings().webSite.toStdString(),
               .openLink = [](const QUrl& url) { return openExternalLink(url); },
               .raiseError = [](const QString& error) { qWarning().noquote() << error; }});
}

void AppWindow::openPackageManager(QWidget* from) {
    Application& app = app_;
    PackageManagerDialog::open(from, {.service = app.packages(),
                                      .snackbar = app.snackbar(),
                                      .theme = theme_.colors(),
                                      .language = app.language(),
                                      .webSite = app.settings().webSite.toStdString(),
                                      .images = coverImages_.get()});
}

// Opens the settings of one building. The edit callback leads on to openBuildingManager, which
// closes this dialog along with any others before it pushes the management page.
void AppWindow::openBuildingSettings(const std::shared_ptr<Building>& building, QWidget* from) {
    Application& app = app_;
    // The tile source is made at the first opening and then reused, so its address, key and client
    // name stay as they were at that time. The client name joins a fixed prefix and the program's
    // version: version 3.2 gives "HalvoroDesktop/3.2". The dialog gets a plain pointer; the window
    // stays the owner.
    if (!settingsMapTiles_)
        settingsMapTiles_ = std::make_unique<MapTileSource>(
            app.http(), app.clock(),
            MapTileAddress{app.settings().mapTileServer, app.settings().mapTileApiKey,
                           QByteArrayLiteral("HalvoroDesktop/") +
                               QByteArray::fromStdString(app.statics().appVersion.text)});
    settings::BuildingSettingsDialog::open(
        from, building,
        {app.buildingSettings(), app.auth(), app.boardSessions(), app.snackbar(), app.clock(),
         theme_.colors(), app.language(),
         [this](const std::string& tag) { help_->showHelp(tag, [](const QString&) {}); },
         // Only administrators see the edit button that leads to the management page.
         [this](const std::shared_ptr<Building>& shown) { openBuildingManager(shown); },
         settingsMapTiles_.get(), &app.userAccess()});
}

// Guests are created in a second dialog over this one, for the building the manager passes in. Its
// done callback is moved on, so the manager can hear of the outcome. holdPage reaches the server
// pushes, which lets the dialog ask that the page be held after a sync.
void AppWindow::openGuestManager(const std::shared_ptr<Building>& building, QWidget* from) {
    Application& app = app_;
    GuestManagerDialog::open(
        from, building,
        {.service = app.guests(),
         .users = app.usersService(),
         .clock = app.clock(),
         .snackbar = app.snackbar(),
         .theme = theme_.colors(),
         .language = app.language(),
         .holdPage = [&app] { app.serverPushes().holdPageAfterSync(); },
         .openCreateGuest =
             [this, &app](QWidget* over, const std::shared_ptr<Building>& shown,
                          std::function<void()> done) {
                 settings::CreateUserDialog::openForGuest(over, shown,
                                                          {app.userAccess(), app.auth(),
                                                           app.snackbar(), theme_.colors(),
                                                           app.language()},
                                                          std::move(done));
             }});
}

void AppWindow::openBuildingManager(const std::shared_ptr<Building>& building) {
    // Set before the push, because the route's maker takes no arguments and finds its building
    // only here. The member is a weak reference, so remembering the building doesn't keep it
    // alive.
    managedBuilding_ = building;
    pushOverDialogs(QStringLiteral("/buildingManager"));
}

// Gathers the application's services for the item screens. It needs no window, hence a free
// function. The named fields must stay in the order the struct declares them, as C++ requires of
// designated initialisers.
ItemSession itemSessionOf(Application& app) {
    return {.auth = app.auth(),
            .flows = app.authFlows(),
            .server = app.server(),
            .clock = app.clock(),
            .http = app.http(),
            .buildings = app.buildingController(),
            .boardSessions = app.boardSessions(),
            .boardRequests = app.boardRequests(),
            .remotes = app.serviceManager().remoteManagement,
            .remoteLists = app.remoteLists(),
            .irDatabase = app.irDatabase(),
            .touchPanelAccess = app.touchPanelAccess(),
            .displaySettings = app.displaySettings(),
            .settings = app.settings(),
            .statics = app.statics()};
}

// Parts for the dashboard and, through openWallet, for the wallet dialog, which gets a newly built
// set. That call happens at the click, so the method doesn't call itself while building the parts.
DashboardParts AppWindow::dashboardParts() {
    Application& app = app_;
    return {
        .auth = app.auth(),
        .flows = app.authFlows(),
        .mainService = app.mainService(),
        .profile = app.profileService(),
        .store = app.store(),
        .snackbar = app.snackbar(),
        .clock = app.clock(),
        .boards = app.communicationManager(),
        .boardLink = app.boardLink(),
        .boardSessions = app.boardSessions(),
        .buildings = app.buildingController(),
        .routes = app.routes(),
        .statics = app.statics(),
        .locale = locale_,
        .theme = theme_.colors(),
        .webSite = app.settings().webSite,
        .fetchPicture =
            [&app](const QUrl& url) {
                // The request passes through prepared before it is sent on the application's own
                // network manager, so pictures are fetched with the same setup as its other
                // prepared requests. The call returns at once; the picture arrives later through
                // the reply.
                return app.http().network().get(app.http().prepared(QNetworkRequest(url)));
            },
        .openLink = [](const QUrl& url) { return openExternalLink(url); },
        .showHelp = [this](const std::string& tag) { help_->showHelp(tag, [](const QString&) {}); },
        .openWallet = [this](QWidget* from) { WalletDialog::open(from, dashboardParts()); },
        .openFindDevice = [this](QWidget* from) { openFindDevice(from); },
        .openPackageManager = [this](QWidget* from) { openPackageManager(from); }};
}

// The values are given by position, so their order has to follow the fields of
// BuildingChargeParts.
BuildingChargeParts AppWindow::buildingChargeParts() {
    Application& app = app_;
    return {app.buildingSettings(), app.profileService(), app.authFlows(), app.auth(),
            app.snackbar(),         theme_.colors(),      app.language()};
}

QString AppWindow::version() const {
    return QString::fromStdString(app_.statics().appVersion.text);
}

// Maps each route to a maker that builds a new page whenever it runs, so a page starts from the
// session's state at that time. The makers run after the constructor has handed the table over,
// and may therefore use members such as navigator_ that aren't set while the table is being built.
Navigator::RouteTable AppWindow::routeTable() {
    Application& app = app_;
    // Turns an address into an action for a button. The inner lambda copies the text, because the
    // parameter is gone long before the button is pressed.
    const auto openLink = [](const QString& address) {
        return [address] { QDesktopServices::openUrl(QUrl(address)); };
    };
    return {
        {QStringLiteral("/"),
         [this, &app] {
             return new SplashPage(
                 locale_.texts(), theme_.colors(), version(), app.clock(),
                 {[&app] {
                      // A "guest" parameter on the route selects the guest sign-in with that code,
                      // and the return keeps the ordinary sign-in from starting as well. Without
                      // the parameter only auth runs.
                      if (const auto code = app.routes().parameter("guest"))
                          return app.authFlows().authGuest(*code);
                      app.authFlows().auth();
                  },
                  // Tried again the same way, a guest's code included.
                  [&app] { app.routes().replaceAll("/", app.routes().parameters()); }});
         }},
        {QStringLiteral("/checkPhone"),
         [this, &app] {
             return new CheckPhonePage(locale_.texts(), theme_.colors(), app.auth(),
                                       app.authFlows(), app.clock(), version(), &locale_,
                                       &app.store());
         }},
        {QStringLiteral("/tpRegistration"),
         [this, &app] {
             // Only the host part of the web site's address is handed to the page, without scheme
             // or path. When registration is finished the callback returns to "/", so the splash
             // page goes through sign-in again.
             return new TouchPanelRegistrationPage(
                 locale_.texts(),
                 {app.auth(), app.secrets(), app.communicationManager(), app.touchPanelManager()},
                 QUrl(app.settings().webSite).host(), [&app] { app.routes().replaceAll("/"); });
         }},
        {QStringLiteral("/building"), [this] { return new BuildingPage(*buildingScreens_); }},
        {QStringLiteral("/buildingManager"),
         [this, &app]() -> QWidget* {
             // Locking yields a shared pointer that keeps the building alive while the page is
             // made. If the building is already gone, or none was ever chosen, the maker returns
             // null, and the navigator has to cope with a route that gives no page.
             const auto building = managedBuilding_.lock();
             if (!building) return nullptr;
             return new management::BuildingManagerPage(
                 building, management::ManagementParts{*buildingScreens_, app.buildingEdits()});
         }},
        {QStringLiteral("/ticketConversation"),
         [this, &app] {
             // The page works on the application's controller, where openTickets has put the
             // building beforehand. Its way out is the navigator's back, which returns to the page
             // it was pushed over.
             return new TicketConversationPage(
                 app.tickets(), locale_.texts(), theme_.colors(),
                 TicketConversationPage::systemActions([this] { navigator_->back(); }));
         }},
        {QStringLiteral("/dashboard"), [this] { return new DashboardPage(dashboardParts()); }},
        {QStringLiteral("/guestWaiting"), [] { return new GuestWaitingPage; }},
        {QStringLiteral("/guestExpired"), [] { return new GuestExpirePage; }},
        {QStringLiteral("/update"),
         [this, &app, openLink] {
             return new UpdatePage(theme_.colors(), openLink(app.settings().webSite),
                                   openLink(app.settings().webApplication));
         }},
    };
}

} // namespace halvoro
