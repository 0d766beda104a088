// The music page and its controller: which player it shows, what it asks of the boards, the
// storage modes offered, the tabs, the app bar by width and user, the play bar's commands, the
// tile's way to the page, the home lists and renaming against the test's server, and pictures of
// the page in each mode and of the play bar.
#include "../building/BuildingWorld.h"
#include "../items/ShownWidget.h"
#include "../toolkit/DialogWindow.h"
#include "../uikit/ScreenshotGallery.h"
#include "MusicPageWorld.h"
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/store/StorageManager.h"
#include "core/protocol/file/COMM_FTP_SCAN_PATH.h"
#include "core/services/ServiceFileExplorer.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "core/support/l10n/AppLocalizations.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "testkit/LinkWorld.h"
#include "testkit/LocalMp3Files.h"
#include "ui/building/ItemPresenter.h"
#include "ui/items/ItemKinds.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/musicplayer/bluetooth/BluetoothConfigDialog.h"
#include "ui/items/musicplayer/volume/VolumeSheet.h"
#include "ui/music/library/home/ServerHomeTab.h"
#include "ui/music/local/LocalMusicBody.h"
#include "ui/music/local/MusicDeviceView.h"
#include "ui/music/page/MusicPlayerPage.h"
#include "ui/music/playbar/MusicPlayBarWidget.h"
#include "ui/music/sd/MusicSdCardView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using PageButton = MusicPlayerPageController::Button;
using PageTab = MusicPlayerPageController::Tab;

// Returns the entries' texts in the picker's own order. If no picker shows, the result is empty,
// so a caller's comparison fails with a readable difference and no null pointer is followed.
std::vector<QString> pickerLabels() {
    std::vector<QString> labels;
    auto* picker = test::waitShown<PickerList>();
    if (!picker) return labels;
    for (PickerEntry* entry : picker->entries())
        labels.push_back(entry->label()->text());
    return labels;
}

// Closes from the top down, asking again for the topmost route after each close, since a dialog
// may have been opened over another. The loop ends once no route is left over the window.
void closeDialogs(QWidget& window) {
    while (DialogRoute* top = DialogRoute::topmostOver(&window)) {
        top->hide();
        top->close();
        // Lets queued events of the closing dialog run before the loop looks for the next one.
        QCoreApplication::processEvents();
    }
}

// Checks the order of choice twice per row: through the static choosePlayer, which gets the
// building and the given player, and through a controller built from the same input.
TEST(MusicPageController, ThePlayerIsTheGivenOneElseTheBuildingsElseItsFirst) {
    MusicPageWorld world;
    const auto first = world.first();
    const auto second = world.second();
    ASSERT_TRUE(first && second);
    // The last row expects `first` when neither a given nor a current player exists, which means
    // the front of the building's list. This pins that assumption before the table relies on it.
    ASSERT_EQ(world.building()->getMusicPlayers().front(), first);
    // `given` is what the caller passes, `current` what the building already has. In the first row
    // both are set, first and second, and the given one wins.
    const struct {
        const char* name;
        std::shared_ptr<MusicPlayer> given;
        std::shared_ptr<MusicPlayer> current;
        std::shared_ptr<MusicPlayer> chosen;
    } cases[] = {
        {"the given one over the building's", first, second, first},
        {"the given one", second, nullptr, second},
        {"the building's current one", nullptr, second, second},
        {"the building's first one", nullptr, nullptr, first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set anew in every round, because the controller of the round before wrote its
        // choice here. Without it the last row would start with `second` left over from the third
        // and never reach the fallback to the first player.
        world.building()->musicPlayer = c.current;
        // Runs before the controller is built, while the building still holds the row's `current`.
        EXPECT_EQ(MusicPlayerPageController::choosePlayer(*world.building(), c.given), c.chosen);
        MusicPlayerPageController controller(world.controllerParts(), world.building(), c.given);
        EXPECT_EQ(controller.player(), c.chosen);
        // The constructor stores its choice in the building, even where the building had another
        // player: in the first row `second` is replaced by `first`.
        EXPECT_EQ(world.building()->musicPlayer, c.chosen) << "it becomes the building's";
    }
}

TEST(MusicPageController, OpeningAsksTheBoardsOnTheLanAndThePlayerAPickOnlyThePlayer) {
    MusicPageWorld world;
    // Drops whatever setting up the world has sent, so the counts below belong to the controller's
    // constructor alone.
    world.sent().clear();
    MusicPlayerPageController controller(world.controllerParts(), world.building(), nullptr);
    const auto player = controller.player();
    const auto netDevices = world.sent().of(CommandTypes::COMM_SYS_NET_DEVICES);
    ASSERT_EQ(netDevices.size(), 1u);
    EXPECT_EQ(netDevices[0].device, world.building()->getDevice());
    // The request has to name the local link itself, rather than go by whichever link the device
    // has at the moment.
    EXPECT_EQ(netDevices[0].forcedTo, ConnectionMode::Local);
    ASSERT_EQ(world.sentOf(CommandTypes::COMM_AUDIO_GET_INFO).size(), 1u);
    // A player is addressed by its output: the body's port is the player's `on` value, not its id.
    EXPECT_EQ(world.sentOf(CommandTypes::COMM_AUDIO_GET_INFO)[0]["port"], player->on);

    // Picking the one player shown again asks it again and starts the tabs anew.
    controller.changeTab(2);
    // Taken after the move to tab 2, so the one step expected below comes from switchPlayer, and
    // the return to tab 0 is a real change.
    const int generation = controller.tabsGeneration();
    world.sent().clear();
    controller.switchPlayer(player);
    EXPECT_EQ(world.sentOf(CommandTypes::COMM_AUDIO_GET_INFO).size(), 1u);
    // The board is asked for its net devices when the controller opens, and a pick does not repeat
    // that.
    EXPECT_EQ(world.sent().count(CommandTypes::COMM_SYS_NET_DEVICES), 0u);
    EXPECT_EQ(controller.tabsGeneration(), generation + 1);
    EXPECT_EQ(controller.currentTab(), 0);

    // Another player: asked on its own output, and the building's from now on.
    std::shared_ptr<MusicPlayer> told;
    // `told` stays null unless the signal is emitted, so the comparison at the end fails both for
    // a missing signal and for one that carries the wrong player.
    QObject::connect(&controller, &MusicPlayerPageController::playerChanged, &controller,
                     [&](const std::shared_ptr<MusicPlayer>& each) { told = each; });
    world.sent().clear();
    controller.switchPlayer(world.second());
    ASSERT_EQ(world.sentOf(CommandTypes::COMM_AUDIO_GET_INFO).size(), 1u);
    // The second player's output is 2, so a request still aimed at the first player would show
    // here.
    EXPECT_EQ(world.sentOf(CommandTypes::COMM_AUDIO_GET_INFO)[0]["port"], 2);
    EXPECT_EQ(world.building()->musicPlayer, world.second());
    EXPECT_EQ(told, world.second()) << "the mode views take the player";
}

TEST(MusicPageController, MyStorageIsOfferedOnlyOnTheLocalNetwork) {
    using Storages = std::vector<UsingStorage>;
    // An empty `link` stands for no known connection mode and gets the same offer as the internet,
    // wire and unconnected rows: server and card, without local storage.
    const struct {
        std::optional<ConnectionMode> link;
        Storages offered;
    } cases[] = {
        {ConnectionMode::Local, {UsingStorage::server, UsingStorage::local, UsingStorage::sd}},
        {ConnectionMode::Internet, {UsingStorage::server, UsingStorage::sd}},
        {ConnectionMode::Wire, {UsingStorage::server, UsingStorage::sd}},
        {ConnectionMode::NotConnected, {UsingStorage::server, UsingStorage::sd}},
        {std::nullopt, {UsingStorage::server, UsingStorage::sd}},
    };
    for (const auto& c : cases) {
        // Shows the mode's number when a row fails, or -1 for the row without one, as an empty
        // optional must not be dereferenced.
        SCOPED_TRACE(c.link ? int(*c.link) : -1);
        EXPECT_EQ(MusicPlayerPageController::storageChoices(c.link), c.offered);
    }
}

TEST(MusicPageController, EachStorageModeHasItsTabsAndAChangeStartsThemAnew) {
    // The tabs are compared in order as well as by content. The row for the card, which has no
    // tabs, stands last, so no later round calls changeTab(1) on its empty list.
    const struct {
        UsingStorage storage;
        std::vector<PageTab> tabs;
    } cases[] = {
        {UsingStorage::server,
         {PageTab::home, PageTab::songs, PageTab::artists, PageTab::playlists, PageTab::search}},
        {UsingStorage::local,
         {PageTab::songs, PageTab::artists, PageTab::folders, PageTab::favourites}},
        {UsingStorage::sd, {}},
    };
    MusicPageWorld world;
    MusicPlayerPageController controller(world.controllerParts(), world.building(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.storage));
        // Leaves the first tab, so that finding tab 0 after setStorage proves a reset and not just
        // an untouched index.
        controller.changeTab(1);
        const int generation = controller.tabsGeneration();
        controller.setStorage(c.storage);
        // The mode is kept on the player and not in the controller alone, so it can also be set
        // there before a page is built, as the picture test does.
        EXPECT_EQ(controller.player()->usingStorage, c.storage);
        EXPECT_EQ(controller.tabs(), c.tabs);
        EXPECT_EQ(controller.tabsGeneration(), generation + 1);
        EXPECT_EQ(controller.currentTab(), 0);
    }
}

// Runs the same rename with an accepting and a refusing answer. The name may change and success
// may be told only for the accepting one, while the waiting notice comes first in both.
TEST(MusicPageController, ARefusedRenameKeepsTheNameAndTellsOfNoSuccess) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        MusicPageWorld world;
        CapturedSnackbars snackbars(world.world.app.app.snackbar());
        MusicPlayerPageController controller(world.controllerParts(), world.building(), nullptr);
        const auto player = controller.player();
        // A copy of the name, taken before the rename, because a refusal must leave exactly this
        // text in place.
        const std::string before = player->name();
        auto& server = world.world.app.server;
        // Removes requests made while the controller was being built, so that the single one
        // waiting afterwards is the rename.
        server.waiting.clear();
        controller.rename(QStringLiteral("Hall"));
        ASSERT_EQ(server.waiting.size(), 1u);
        EXPECT_EQ(musicQueryValue(server.waiting.front().query, "name"), "Hall");
        EXPECT_EQ(musicQueryValue(server.waiting.front().query, "id"), std::to_string(player->id));
        // The callback is moved out before the list is cleared, since clearing destroys the
        // request that holds it. It is called after that, so a request made in response to the
        // answer would not be wiped.
        auto answer = std::move(server.waiting.front().answer);
        server.waiting.clear();
        answer(QByteArray(ok ? R"({"msg":"ok"})" : R"({"msg":"refused"})"));
        const AppLocalizations texts(world.language);
        // A captured notice is a pair of texts. The success notice has an empty first text and its
        // message in the second, while the waiting notice carries its message in the first.
        const std::pair<std::string, std::string> done{"", std::string(texts.doneSuccessfully())};
        const bool toldDone = std::find(snackbars.shown.begin(), snackbars.shown.end(), done) !=
                              snackbars.shown.end();
        EXPECT_EQ(player->name(), ok ? "Hall" : before);
        EXPECT_EQ(toldDone, ok);
        ASSERT_FALSE(snackbars.shown.empty());
        EXPECT_EQ(snackbars.shown.front().first, std::string(texts.pleaseWait()));
    }
}

// The page over a window of `size`, with its controller.
struct ShownMusicPage {
    // Builds the page as a child of the window and sizes both by hand, as no layout ties the page
    // to the window's size.
    ShownMusicPage(MusicPageWorld& world, QSize size, const ThemeColors& theme = test::darkColors())
        : controller(world.controllerParts(), world.building(), nullptr),
          page(new MusicPlayerPage(controller, world.pageParts(theme), &window)) {
        window.resize(size);
        page->resize(size);
        window.show();
        // Lets pending show and layout events run, so that a test reads settled widths and
        // visibility right after construction.
        QCoreApplication::processEvents();
    }
    // Declared before the window, so it is destroyed after it. The page refers to this controller
    // and goes away with the window, so the controller outlives it.
    MusicPlayerPageController controller;
    QWidget window;
    // Owned by the window through Qt's parent link; it must not be deleted here.
    MusicPlayerPage* page;
};

TEST(MusicPage, TheAppBarAndTheBottomFollowThePagesWidth) {
    // The widths sit on both sides of two separate limits: icons appear from 501, and the wide
    // layout starts at 800. At 501 and 799 the page is therefore narrow and still has its icon
    // row.
    const struct {
        int width;
        bool narrow;
        bool iconRow;
    } cases[] = {{500, true, false}, {501, true, true}, {799, true, true}, {800, false, true}};
    MusicPageWorld world;
    // The play bar is hidden while no song is known, so a name is set before the pages are built.
    world.first()->songName = "Song";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ShownMusicPage shown(world, {c.width, 700});
        MusicPlayerPage& page = *shown.page;
        EXPECT_EQ(page.narrow(), c.narrow);
        EXPECT_EQ(page.showsIconRow(), c.iconRow);
        // The menu button and the icon row replace each other: exactly one of them exists at any
        // of these widths.
        EXPECT_EQ(page.moreButton() != nullptr, !c.iconRow);
        EXPECT_EQ(page.actionButton(PageButton::help) != nullptr, c.iconRow);
        ASSERT_TRUE(page.playBar());
        EXPECT_EQ(page.playBar()->narrow(), c.narrow);
        ASSERT_TRUE(page.tabBar());
        if (c.narrow) {
            EXPECT_EQ(page.playBar()->width(), c.width) << "across the page";
            EXPECT_EQ(page.tabBar()->width(), c.width);
        } else {
            // In the wide layout both parts have widths of their own instead of the page's. At 800
            // the two fill it exactly: 500 for the play bar and 300 for the tabs.
            EXPECT_EQ(page.playBar()->width(), 500);
            EXPECT_EQ(page.tabBar()->width(), 300);
        }
    }
}

TEST(MusicPage, BluetoothIsOfferedToAdministratorsOfAPlayerThatHasIt) {
    // Every combination of the two conditions, so that neither being an administrator nor having
    // Bluetooth is enough alone. With the two widths this makes eight rounds.
    const struct {
        bool admin;
        bool hasBT;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        // One width on each side of the limit for the icon row: 501 shows icons, 500 shows the
        // menu, and both must offer the same actions.
        for (const int width : {501, 500}) {
            SCOPED_TRACE(::testing::Message() << c.admin << c.hasBT << " " << width);
            MusicPageWorld world;
            // Both flags are set before the page is built, so its first layout already goes by
            // them.
            world.building()->isAdmin = c.admin;
            world.first()->hasBT = c.hasBT;
            ShownMusicPage shown(world, {width, 700});
            std::vector<PageButton> expected{PageButton::help, PageButton::volume,
                                             PageButton::rename};
            // Bluetooth belongs at the front: an administrator of a player that has it sees four
            // entries, anyone else three, with help first.
            if (c.admin && c.hasBT) expected.insert(expected.begin(), PageButton::bluetooth);
            if (width == 500) {
                EXPECT_EQ(shown.page->menuEntries(), expected);
                ASSERT_TRUE(shown.page->moreButton());
                // The menu has one action for each entry and nothing more, such as a separator.
                // The next test relies on this when it uses an entry's position as the action's
                // index.
                EXPECT_EQ(shown.page->moreButton()->menu()->actions().size(),
                          qsizetype(expected.size()));
            } else {
                // For the icons only presence is checked, not their order, and the buttons that
                // must be missing are checked as well.
                for (const PageButton button : {PageButton::bluetooth, PageButton::help,
                                                PageButton::volume, PageButton::rename})
                    EXPECT_EQ(shown.page->actionButton(button) != nullptr,
                              std::find(expected.begin(), expected.end(), button) !=
                                  expected.end());
            }
        }
    }
}

TEST(MusicPage, EachActionOpensItsScreenFromTheIconsAndFromTheMenu) {
    MusicPageWorld world;
    world.building()->isAdmin = true;
    std::vector<std::string> helped;
    // Tells whether the button had its own effect. Three buttons open a widget that can be waited
    // for; help opens none here, so its recorded calls are compared instead.
    const auto opens = [&](PageButton button) -> bool {
        switch (button) {
        case PageButton::rename: {
            auto* rename = test::waitShown<RenameDialog>();
            return rename &&
                   rename->field()->text() == QString::fromStdString(world.first()->name());
        }
        case PageButton::volume:
            return test::waitShown<MusicPlayerVolumeWidget>() != nullptr;
        case PageButton::bluetooth:
            return test::waitShown<BluetoothConfigDialog>() != nullptr;
        case PageButton::help:
            // Compares the whole list, so a second call fails as well as a missing one or a wrong
            // tag.
            return helped == std::vector<std::string>{"music"};
        }
        // Each of the four buttons returns inside the switch; this is reached only for a value
        // outside them.
        return false;
    };
    for (const int width : {501, 500}) {
        for (const PageButton button :
             {PageButton::rename, PageButton::volume, PageButton::bluetooth, PageButton::help}) {
            SCOPED_TRACE(::testing::Message() << width << " " << int(button));
            // Forgets the calls of earlier rounds, or the second help round would find two tags
            // instead of one.
            helped.clear();
            // Made before the window, so it is destroyed after the window and the page inside it.
            MusicPlayerPageController controller(world.controllerParts(), world.building(),
                                                 nullptr);
            QWidget window;
            MusicPageParts parts = world.pageParts();
            parts.showHelp = [&](const std::string& tag) { helped.push_back(tag); };
            auto* page = new MusicPlayerPage(controller, parts, &window);
            window.resize(width, 700);
            page->resize(width, 700);
            window.show();
            if (width > 500) {
                ASSERT_TRUE(page->actionButton(button));
                page->actionButton(button)->click();
            } else {
                const auto entries = page->menuEntries();
                const auto at = std::find(entries.begin(), entries.end(), button);
                // Must hold before the position is used as an index, since the end iterator would
                // point past the last action.
                ASSERT_NE(at, entries.end());
                // Entries and actions run in the same order, so the button's position among the
                // entries picks its action.
                page->moreButton()->menu()->actions().at(at - entries.begin())->trigger();
            }
            EXPECT_TRUE(opens(button));
            // Clears the dialogs before the next round, where waitShown could otherwise find one
            // left from this round and pass without a new one opening.
            closeDialogs(window);
        }
    }
}

TEST(MusicPage, ThePlayBarShowsWhileASongIsKnownAndSDHasNoTabs) {
    MusicPageWorld world;
    ShownMusicPage shown(world, {1000, 700});
    const auto player = shown.controller.player();
    ASSERT_TRUE(shown.page->playBar());
    // The bar exists before any song is known and is merely hidden, so its pointer alone says
    // nothing about whether it shows.
    EXPECT_FALSE(shown.page->playBar()->isVisible()) << "no song known";
    player->songName = "Rain";
    // The name is a plain field, and setting it tells nobody. This call makes the views look at
    // the player again, and the wait below allows for their doing so later.
    player->updateViews();
    ASSERT_TRUE(test::waitUntil([&] { return shown.page->playBar()->isVisible(); }));
    EXPECT_EQ(shown.page->tabButtons().size(), 5);

    shown.controller.setStorage(UsingStorage::sd);
    // Without tabs the bar is absent, not empty, so code that uses tabBar() has to expect null in
    // this mode.
    EXPECT_EQ(shown.page->tabBar(), nullptr);
    ASSERT_TRUE(shown.page->playBar());
    EXPECT_TRUE(shown.page->playBar()->isVisible()) << "the play bar alone";
    shown.controller.setStorage(UsingStorage::local);
    EXPECT_EQ(shown.page->tabButtons().size(), 4);
}

TEST(MusicPage, ThePickersListThePlayersAndTheStoragesOfferedAndTakeAPick) {
    MusicPageWorld world;
    ShownMusicPage shown(world, {1000, 700});
    // Drops the requests made on opening, so the one counted after the pick comes from switching
    // the player.
    world.sent().clear();
    shown.page->playerButton()->click();
    // Waits for the picker to show, which is why the picker can then be fetched below without
    // waiting again.
    const auto players = pickerLabels();
    EXPECT_EQ(players, (std::vector<QString>{QString::fromStdString(world.first()->name()),
                                             QStringLiteral("Kitchen")}));
    auto* picker = test::shownWidget<PickerList>();
    ASSERT_TRUE(picker);
    picker->entries().at(1)->click();
    // The pick need not reach the controller within the click itself, so the test waits for it
    // before reading the button's text.
    ASSERT_TRUE(test::waitUntil([&] { return shown.controller.player() == world.second(); }));
    EXPECT_EQ(shown.page->playerButton()->text(), QStringLiteral("Kitchen"));
    EXPECT_EQ(world.sentOf(CommandTypes::COMM_AUDIO_GET_INFO).size(), 1u);
    // The players' picker has to be gone before the next one opens, or pickerLabels could read the
    // old list.
    closeDialogs(shown.window);

    // The board has no link on the local network here: no "My Storage".
    shown.page->storageButton()->click();
    EXPECT_EQ(pickerLabels(), (std::vector<QString>{"Server", "SD Card"}));
    // Fetched again because the earlier pointer belonged to the players' picker, which has been
    // closed. With two storages offered, entry 1 is the card.
    picker = test::shownWidget<PickerList>();
    ASSERT_TRUE(picker);
    picker->entries().at(1)->click();
    // The mode lands on the second player, because the first pick made it the current one.
    ASSERT_TRUE(test::waitUntil([&] { return world.second()->usingStorage == UsingStorage::sd; }));
    EXPECT_EQ(shown.page->tabBar(), nullptr);
}

TEST(MusicPage, TheTilesTapOpensTheBuildingsPageWithThePlayer) {
    MusicPageWorld world;
    std::shared_ptr<Building> opened;
    // The presenters get a recording opener in place of a real page, and a generic presenter that
    // does nothing, so a click that fell through to it would leave `opened` null.
    const auto presenters = makeItemPresenters(
        std::make_unique<GenericItemPresenter>([](const std::shared_ptr<Item>&, QWidget*) {},
                                               test::darkColors()),
        ItemScreenParts{.context = {test::darkColors(), world.language,
                                    world.world.app.app.snackbar(),
                                    world.world.app.app.itemRenames()},
                        .session = itemSessionOf(world.world.app.app),
                        .openMusicPage = [&](const std::shared_ptr<Building>& building) {
                            opened = building;
                        }});
    const auto window = test::dialogWindow();
    presenters->onClick(world.second(), window.get());
    EXPECT_EQ(opened, world.building());
    // The opener receives only the building, so the tapped player has to be stored there. A
    // controller opened without a given player then chooses it.
    EXPECT_EQ(world.building()->musicPlayer, world.second());
    EXPECT_EQ(DialogRoute::topmostOver(window.get()), nullptr) << "the page, not a dialog";
}

// --- The play bar

TEST(MusicPlayBar, ItsButtonsSendTheirCommandsAndChangeNothingUntilThePlayerReports) {
    // One button serves both pause and resume, chosen by `playing`. Previous and next share a
    // command type and differ in the body: `next` is 0 for back and 1 for forward.
    const struct {
        const char* name;
        bool playing;
        // A pointer to the accessor, as the bar it is called on does not exist until the row's
        // round.
        QToolButton* (MusicPlayBarWidget::*button)() const;
        CommandTypes type;
        Json body;
    } cases[] = {
        {"pause", true, &MusicPlayBarWidget::playButton, CommandTypes::COMM_AUDIO_PAUSE,
         Json{{"port", 2}}},
        {"resume", false, &MusicPlayBarWidget::playButton, CommandTypes::COMM_AUDIO_RESUME,
         Json{{"id", 0}, {"port", 2}}},
        {"previous", true, &MusicPlayBarWidget::previousButton, CommandTypes::COMM_AUDIO_NEXT,
         Json{{"next", 0}, {"port", 2}}},
        {"next", false, &MusicPlayBarWidget::nextButton, CommandTypes::COMM_AUDIO_NEXT,
         Json{{"next", 1}, {"port", 2}}},
    };
    MusicPageWorld world;
    const auto player = world.second();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the bar is built, since it decides which command the play button sends and
        // which icon the bar starts with.
        player->playing = c.playing;
        player->songName = "Rain";
        MusicPlayBarWidget bar(false, player, {test::darkColors(), world.language});
        world.sent().clear();
        (bar.*c.button)()->click();
        const auto sent = world.sentOf(c.type);
        ASSERT_EQ(sent.size(), 1u);
        // Compares only the keys the row lists; further keys in the sent body would pass.
        for (const auto& [key, value] : c.body.items())
            EXPECT_EQ(sent[0][key], value) << key;
        // Counts commands of every type, so an extra request beside the expected one fails here.
        EXPECT_EQ(world.sent().all.size(), 1u);
        EXPECT_EQ(bar.showsPause(), c.playing) << "the icon waits for the player's reply";
        // A click must not flip the state ahead of the player's report, or the bar would show
        // something the player may not have done.
        EXPECT_EQ(player->playing, c.playing);
    }
}

TEST(MusicPlayBar, ItsButtonsAreLeftOutForBluetoothAndLiveAndDisabledWhileFollowing) {
    // Hiding and disabling are separate: sources 3 and 6 hide the buttons but leave them enabled,
    // while the last row, with a synced item set, shows them disabled.
    const struct {
        std::int64_t source;
        std::int64_t syncedItem;
        bool shown;
        bool enabled;
    } cases[] = {{1, -1, true, true},
                 {3, -1, false, true},
                 {6, -1, false, true},
                 {5, -1, true, true},
                 {1, 1004, true, false}};
    MusicPageWorld world;
    const auto player = world.first();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.source << " " << c.syncedItem);
        player->source = c.source;
        player->syncedItem = c.syncedItem;
        player->songName = "Rain";
        QWidget window;
        auto* bar =
            new MusicPlayBarWidget(false, player, {test::darkColors(), world.language}, &window);
        window.resize(500, 60);
        bar->resize(500, 60);
        // A child counts as visible in Qt only once its window is shown, so the checks below would
        // fail without this.
        window.show();
        EXPECT_EQ(bar->playButton()->isVisible(), c.shown);
        EXPECT_EQ(bar->nextButton()->isVisible(), c.shown);
        EXPECT_EQ(bar->previousButton()->isVisible(), c.shown);
        EXPECT_TRUE(bar->songButton()->isVisible()) << "cover and name always";
        EXPECT_EQ(bar->playButton()->isEnabled(), c.enabled);
        EXPECT_EQ(bar->previousButton()->isEnabled(), c.enabled);
        EXPECT_EQ(bar->nextButton()->isEnabled(), c.enabled);
    }
}

TEST(MusicPlayBar, TappingItOpensTheNowPlayingOpenerElseANotice) {
    MusicPageWorld world;
    const auto player = world.first();
    player->songName = "Rain";
    test::DialogOverWindow over({1000, 700});
    std::shared_ptr<MusicPlayer> opened;
    // This bar is given an opener as its third part. It comes before the bar without one, because
    // that bar's notice stays open and would spoil the check that no dialog is over the window.
    auto* bar = new MusicPlayBarWidget(
        false, player,
        {test::darkColors(), world.language,
         [&](QWidget*, const std::shared_ptr<MusicPlayer>& shown) { opened = shown; }},
        &over.window);
    bar->songButton()->click();
    EXPECT_EQ(opened, player);
    EXPECT_EQ(DialogRoute::topmostOver(&over.window), nullptr);

    // The same parts without the opener: a tap then opens a dialog over the window instead of
    // doing nothing.
    auto* unwired =
        new MusicPlayBarWidget(false, player, {test::darkColors(), world.language}, &over.window);
    unwired->songButton()->click();
    EXPECT_NE(DialogRoute::topmostOver(&over.window), nullptr) << "the notice";
}

// --- Pictures

TEST(MusicPageGallery, ThePageInEachModeAndThePlayBar) {
    // Two songs of this computer, as the window's "My Storage" finds them.
    QTemporaryDir songsDir;
    // Both files hold the same sound; their names and tags are what tell them apart.
    const QByteArray mp3 = test::toneMp3();
    for (const auto& [file, title, artist] :
         {std::tuple{"1.mp3", "Morghe Sahar", "Shajarian"}, {"2.mp3", "Gole Sangam", "Hayedeh"}}) {
        const QString path = songsDir.filePath(QString::fromLatin1(file));
        ASSERT_TRUE(test::writeLocalFile(path, mp3));
        // The tags matter because the list is later expected to show the title and not the file
        // name.
        ASSERT_TRUE(test::tagMp3(path, QString::fromUtf8(title), QString::fromUtf8(artist), {}));
    }
    // The card's page is 480 wide, below the limit for the icon row, so this picture also covers
    // the narrow bar with its menu button.
    const struct {
        const char* name;
        UsingStorage storage;
        QSize size;
    } cases[] = {{"music-page-server", UsingStorage::server, {1000, 640}},
                 {"music-page-local", UsingStorage::local, {1000, 640}},
                 {"music-page-sd-narrow", UsingStorage::sd, {480, 640}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MusicPageWorld world;
        world.building()->isAdmin = true;
        const auto player = world.first();
        // Set before the controller exists, so the page opens in this mode directly instead of
        // switching to it.
        player->usingStorage = c.storage;
        player->songName = "Rain on the window";
        player->playing = true;
        StorageManager store;
        // Looks for songs in the temporary folder alone, so the picture does not depend on the
        // music of the computer it runs on. It is built on `store`, which is declared first and so
        // outlives it.
        LocalMusic localMusic(store, {songsDir.path()});
        const ItemDialogContext itemDialogs{test::darkColors(), world.language,
                                            world.world.app.app.snackbar(),
                                            world.world.app.app.itemRenames()};
        // The bodies of the modes as the window makes them.
        MusicPageParts parts = world.pageParts();
        parts.library.emplace(world.libraryParts());
        parts.makeLocalView = [&](MusicPlayerPageController& page) -> QWidget* {
            return new LocalMusicBody(page, localMusic, test::darkColors(), world.language);
        };
        parts.makeSdView = [&](const std::shared_ptr<MusicPlayer>& shown) -> QWidget* {
            return new MusicSdCardView(shown, itemDialogs);
        };
        // Kept outside the builder, because the page goes on referring to its controller after the
        // builder has returned and while the checks run.
        std::unique_ptr<MusicPlayerPageController> controller;
        test::ScreenshotGallery::shoot(
            QString::fromLatin1(c.name), c.size,
            [&](const AppLocalizations& texts) -> QWidget* {
                // The world's language follows the texts handed in, and has to be set before the
                // page is built with it.
                world.language = texts.language();
                controller = std::make_unique<MusicPlayerPageController>(world.controllerParts(),
                                                                         world.building(), nullptr);
                auto* page = new MusicPlayerPage(*controller, parts);
                // The library gives nothing; the card holds a folder and a song.
                auto asked = std::move(world.world.app.server.waiting);
                // The waiting requests were moved out first, and the list is emptied before any is
                // answered. A request made in response to an answer then joins this list and not
                // the one being looped over.
                world.world.app.server.waiting.clear();
                for (auto& request : asked)
                    request.answer(QByteArray(R"({"msg":"ok","content":{"data":[]}})"));
                // Plays the card's reply for the root folder by hand, with one folder and one
                // song, so the card's view has tiles to show without a real board.
                ServiceFileExplorer::scanPath(
                    COMM_FTP_SCAN_PATH("/1:", 0, -1,
                                       {Json{{"name", "Rock"}, {"folder", true}},
                                        Json{{"name", "Morning.mp3"}, {"index", 1}}}),
                    *player);
                // Null unless a device controller has been made. Where there is one, the picture
                // has to wait for its scan, or the list could still be empty.
                if (MusicDeviceController* device = localMusic.existing()) {
                    EXPECT_TRUE(test::waitUntil([device] { return !device->scanning(); }));
                }
                return page;
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                auto* page = qobject_cast<MusicPlayerPage*>(shown);
                ASSERT_TRUE(page);
                // Exactly one widget shows the song's name, so a second play bar or a stale copy
                // would fail.
                EXPECT_TRUE(
                    test::widgetsShowing(page, QStringLiteral("Rain on the window")).size() == 1);
                EXPECT_FALSE(
                    test::widgetsShowing(page, QString::fromStdString(player->name())).isEmpty());
                EXPECT_EQ(page->tabBar() != nullptr, c.storage != UsingStorage::sd);
                // The placeholder text must not appear: each mode has to show the body wired in
                // through `parts`.
                EXPECT_TRUE(test::widgetsShowing(page, uiText(texts.notAvailableYet())).isEmpty());
                if (c.storage == UsingStorage::server) {
                    auto* home = page->findChild<ServerHomeTab*>();
                    ASSERT_NE(home, nullptr);
                    EXPECT_TRUE(home->isVisibleTo(page));
                }
                if (c.storage == UsingStorage::local) {
                    auto* body = page->findChild<LocalMusicBody*>();
                    ASSERT_NE(body, nullptr);
                    const QAbstractItemModel* songs = body->view()->songs()->model();
                    // Asserted before the first row is read, since the check below needs the
                    // scan's two songs to be there.
                    ASSERT_EQ(songs->rowCount(), 2);
                    EXPECT_EQ(songs->index(0, 0).data().toString(), QStringLiteral("Morghe Sahar"));
                    EXPECT_TRUE(body->view()->songs()->isVisibleTo(page));
                    // The position is mapped to the page, as the view's own y is relative to its
                    // parent and would say nothing about the app bar.
                    EXPECT_GE(body->view()->mapTo(page, QPoint()).y(), 45) << "under the app bar";
                }
                if (c.storage == UsingStorage::sd) {
                    auto* card = page->findChild<MusicSdCardView*>();
                    ASSERT_NE(card, nullptr);
                    EXPECT_NE(card->tile(QStringLiteral("Rock")), nullptr);
                    EXPECT_NE(card->tile(QStringLiteral("Morning.mp3")), nullptr);
                    // The card's own bar (refresh, the folder's path) shows under the app bar.
                    EXPECT_GE(card->refreshButton()->mapTo(page, QPoint()).y(), 45);
                    EXPECT_TRUE(card->refreshButton()->isVisibleTo(page));
                }
                // The menu button is expected at 480 and not at 1000, the same limit as in the
                // width test above.
                EXPECT_EQ(page->moreButton() != nullptr, c.size.width() <= 500);
            });
        controller.reset();
    }

    MusicPageWorld world;
    const auto player = world.first();
    player->songName = "Rain on the window";
    player->playing = true;
    test::ScreenshotGallery::shoot(
        QStringLiteral("music-play-bar"), {500, 60},
        [&](const AppLocalizations& texts) -> QWidget* {
            world.language = texts.language();
            return new MusicPlayBarWidget(false, player, {test::darkColors(), world.language});
        },
        [](QWidget* shown, const AppLocalizations&) {
            auto* bar = qobject_cast<MusicPlayBarWidget*>(shown);
            ASSERT_TRUE(bar);
            // Gives a part's left edge in the bar's coordinates, so parts with different parents
            // can be compared.
            const auto xIn = [bar](QWidget* part) { return part->mapTo(bar, QPoint()).x(); };
            // Holds for right-to-left languages too: the playback buttons must not be mirrored
            // along with the rest of the interface.
            EXPECT_LT(xIn(bar->previousButton()), xIn(bar->nextButton()))
                << "previous at the left in every language";
            EXPECT_LT(xIn(bar->songButton()), xIn(bar->previousButton()));
            EXPECT_TRUE(bar->showsPause());
            test::expectReadable(bar);
        });
}

} // namespace
} // namespace halvoro
