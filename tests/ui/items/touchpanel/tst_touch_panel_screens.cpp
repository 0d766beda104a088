// A wall panel's tile and its access page, driven through their widgets: what reaches the server,
// the panel and the board, and what shows.
#include "../../toolkit/DialogWindow.h"
#include "../RegionTile.h"
#include "app/AppWindow.h"
#include "core/link/LocalUDP.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/scenario/Scenario.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "testkit/TransportFixtures.h"
#include "ui/building/RegionView.h"
#include "ui/items/touchpanel/TouchPanelPage.h"
#include "ui/items/touchpanel/TouchPanelView.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"
#include "ui/uikit/ShownAppWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using Tab = TouchPanelPage::Tab;
using Access = TouchPanelScenarioAccess;

// Given to the copied record below, so it must differ from the ids that itemRecordsOfEveryKind()
// uses. Otherwise combo() could find another item.
constexpr std::int64_t kComboId = 2036;

std::shared_ptr<Scenario> touchPanelScene(const char* id, const char* name) {
    auto made = std::make_shared<Scenario>();
    made->id = id;
    made->name = name;
    made->title = name;
    return made;
}

// Every kind (an Android panel on the main board among them), a Combo panel on board 101,
// regions 11, 3 and 7 and two scenes; `withAlarm` false leaves the alarm panel out.
Json touchPanelRecords(bool withAlarm) {
    // The Combo panel is a copy of the Android panel's record with another id, device and name.
    // Which of the two kinds a panel has follows from its board, so device_id is the change that
    // matters.
    Json items = Json::array();
    for (const Json& item : test::itemRecordsOfEveryKind())
        if (withAlarm || item["id"] != test::itemIdOf(ItemTypes::security)) items.push_back(item);
    // The last record is a mere starting value. The loop replaces it with the touch panel's own
    // record, which is then changed without touching the original in the list.
    Json combo = items.back();
    for (const Json& item : items)
        if (item["id"] == test::itemIdOf(ItemTypes::touchPanel)) combo = item;
    combo["id"] = kComboId;
    combo["device_id"] = 101;
    combo["name"] = "Combo panel";
    items.push_back(combo);
    return items;
}

// Points the app's board port at the test's own socket, so that datagrams meant for the panel can
// be received and read.
test::TestApp::Options towards(quint16 panelPort) {
    test::TestApp::Options options;
    options.boardPort = panelPort;
    return options;
}

// Holds an account with both kinds of panel, a fake server, a clock moved by hand and a socket in
// the panel's place. Tests read three outlets: requests waiting at the server, packets in `sent`,
// and datagrams at panelSide.
struct TouchPanelWorld {
    explicit TouchPanelWorld(bool withAlarm = true)
        : items(
              touchPanelRecords(withAlarm),
              [](Json& account) {
                  Json& building = account["buildings"][0];
                  // Regions 3 and 7 are added behind the account's own region 11, which fixes the
                  // row order 11, 3, 7 that the tests index into. Every region, the existing one
                  // included, is then put on floor 101.
                  building["floors"] = Json::array(
                      {Json{{"id", 101}, {"building_id", 10}, {"name", "Ground"}, {"image", ""}}});
                  Json& regions = building["regions"];
                  regions.push_back({{"id", 3}, {"name", "Kitchen"}, {"x", 0}, {"y", 0}});
                  regions.push_back({{"id", 7}, {"name", "Bedroom"}, {"x", 0}, {"y", 0}});
                  for (Json& region : regions)
                      region["floor_id"] = 101;
              },
              towards(panelSide.port())) {
        items.app.app.communicationManager().localUDP()->startListening();
        items.user().initItems();
        // Morning comes first, so row 0 of the scenarios tab is scene 5 and row 1 is scene 7.
        items.building().scenarios = {touchPanelScene("5", "Morning"),
                                      touchPanelScene("7", "Night")};
    }

    std::shared_ptr<TouchPanel> android() { return items.item<TouchPanel>(ItemTypes::touchPanel); }
    // findItem() returns the general item type, so the cast gives null if the id belongs to
    // something other than a touch panel.
    std::shared_ptr<TouchPanel> combo() {
        return std::dynamic_pointer_cast<TouchPanel>(items.building().findItem(kComboId));
    }
    // The caller owns the page, and letting it go out of scope is how tests close it without
    // saving. The page's own wish to close just raises `closed`; the widget stays alive.
    std::unique_ptr<TouchPanelPage> open(const std::shared_ptr<TouchPanel>& panel) {
        auto page = std::make_unique<TouchPanelPage>(
            panel,
            TouchPanelPageParts{test::darkColors(), language, app().snackbar(), items.app.clock,
                                app().touchPanelAccess(), [this] { ++closed; }});
        page->resize(480, 760);
        page->show();
        // Drops what opening the page sent, so tests see the packets of their own clicks.
        items.app.sent.clear();
        return page;
    }
    Application& app() { return items.app.app; }
    FakeServerGateway& server() { return items.app.server; }

    // Must stay above `items`: members are built in the order they are declared, and the
    // constructor of `items` needs this socket's port.
    test::LoopbackPeer panelSide;
    test::ItemWorld items;
    Language language = Language::English;
    int closed = 0;
};

void click(QAbstractButton* button) {
    // Ends the helper before a null button reaches QTest. The calling test goes on with the
    // failure recorded.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The first tab in each list is also the one the page opens on. The link mark and the periodic
// refresh go together: the Android panel has both and the Combo panel neither.
TEST(TouchPanelPage, AnAndroidPanelShowsAccessAndRegionsAComboPanelItsThreeLists) {
    TouchPanelWorld world;
    const struct {
        std::shared_ptr<TouchPanel> panel;
        std::vector<Tab> tabs;
        bool linkMark;
    } cases[] = {
        {world.android(), {Tab::Access, Tab::Regions}, true},
        {world.combo(), {Tab::Regions, Tab::Favorites, Tab::Scenarios}, false},
    };
    for (const auto& c : cases) {
        const auto page = world.open(c.panel);
        EXPECT_EQ(page->tabs(), c.tabs);
        EXPECT_EQ(page->currentTab(), c.tabs.front());
        EXPECT_EQ(page->title()->text(), QStringLiteral("دسترسی تاچ پنل"));
        EXPECT_EQ(page->linkMark() != nullptr, c.linkMark);
        EXPECT_EQ(page->refreshing(), c.linkMark) << "only an Android panel is refreshed";
    }
}

TEST(TouchPanelPage, ARegionChoiceEnablesSavingAndCancelRestoresIt) {
    TouchPanelWorld world;
    const auto page = world.open(world.android());
    page->selectTab(Tab::Regions);
    TouchPanelStatusBar* bar = page->statusBar(Tab::Regions);
    const std::vector<QCheckBox*> rows = page->rows(Tab::Regions);
    ASSERT_EQ(rows.size(), 3u);
    // Reads the check boxes anew at each call, so the same row pointers have to stay valid through
    // cancel, select all and clear all.
    const auto ticks = [&rows] {
        std::vector<bool> out;
        for (QCheckBox* row : rows)
            out.push_back(row->isChecked());
        return out;
    };
    // Region 11 is the one the panel already has. Every "changed" state below is measured against
    // this choice.
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(bar->actionButton()->isEnabled());
    EXPECT_EQ(bar->actionButton()->text(), QStringLiteral("ذخیره تغییرات"));
    EXPECT_TRUE(bar->cancelButton()->isHidden());

    click(rows[2]);
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(bar->actionButton()->isEnabled());
    EXPECT_FALSE(bar->cancelButton()->isHidden());
    // Cancel returns to the stored choice, not to an empty one: region 11 stays ticked while
    // region 7 loses its tick, and with nothing left to save the button is disabled again.
    click(bar->cancelButton());
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(bar->actionButton()->isEnabled());

    click(bar->selectAllButton());
    EXPECT_EQ(page->selectedRegions(), (std::vector<std::int64_t>{11, 3, 7}));
    // An empty choice still differs from the stored region 11, so it counts as a change that can
    // be saved.
    click(bar->clearAllButton());
    EXPECT_TRUE(page->selectedRegions().empty());
    EXPECT_TRUE(page->changed());
}

// Run for both kinds of panel, since each has a Regions tab beside other tabs. The tab is first
// left without changes, which shows that the later refusal comes from the ticked region.
TEST(TouchPanelPage, UnsavedRegionsKeepThePageOnTheirTab) {
    TouchPanelWorld world;
    CapturedSnackbars snackbars(world.app().snackbar());
    const struct {
        std::shared_ptr<TouchPanel> panel;
        Tab other;
    } cases[] = {{world.android(), Tab::Access}, {world.combo(), Tab::Scenarios}};
    for (const auto& c : cases) {
        const auto page = world.open(c.panel);
        page->selectTab(Tab::Regions);
        click(page->tabButton(c.other));
        EXPECT_EQ(page->currentTab(), c.other) << "without changes the tab changes";
        page->selectTab(Tab::Regions);
        click(page->rows(Tab::Regions)[1]);
        click(page->tabButton(c.other));
        EXPECT_EQ(page->currentTab(), Tab::Regions);
        // The click went to the other tab's button, so the page has to put the check mark back on
        // Regions to match the tab that is still shown.
        EXPECT_TRUE(page->tabButton(Tab::Regions)->isChecked());
    }
    const std::pair<std::string, std::string> warning{"", "لطفا ابتدا ناحیه ها را ذخیره کنید"};
    // Two warnings in all, one for each panel: the free tab change before the edit gives none.
    EXPECT_EQ(snackbars.shown,
              (std::vector<std::pair<std::string, std::string>>{warning, warning}));
}

// The save is a chain: the edit request goes to the server, its good answer starts a
// synchronisation, and the answer to that closes the page and shows the message. Each reply() lets
// the chain move one step.
TEST(TouchPanelPage, ASaveSendsTheAccessAndRegionsThenSynchronisesAndCloses) {
    TouchPanelWorld world;
    CapturedSnackbars snackbars(world.app().snackbar());
    const auto panel = world.android();
    const auto page = world.open(panel);
    click(page->accessButton(Access::ReadOnly));
    EXPECT_TRUE(page->accessButton(Access::ReadOnly)->isChecked());
    EXPECT_FALSE(page->accessButton(Access::Enable)->isChecked());
    ASSERT_NE(page->securityCard(), nullptr);
    // The cards are switches. Security was on and goes off, settings was off and goes on. Both
    // change the panel's config at the click, before anything is saved.
    click(page->securityCard());
    click(page->settingsCard());
    EXPECT_TRUE(panel->config->settings);
    EXPECT_FALSE(panel->config->security);

    page->selectTab(Tab::Regions);
    const auto rows = page->rows(Tab::Regions);
    // Unticks region 11 and ticks 3 and 7, so the request has to carry [3,7]: the whole new
    // choice, without the region that was removed.
    click(rows[0]);
    click(rows[1]);
    click(rows[2]);
    click(page->statusBar(Tab::Regions)->actionButton());
    EXPECT_TRUE(page->saving());
    EXPECT_TRUE(page->statusBar(Tab::Regions)->showsProgress());
    ASSERT_EQ(world.server().waiting.size(), 1u);
    const auto& request = world.server().waiting.front();
    EXPECT_EQ(request.endpoint, Urls::editTouchPanel);
    EXPECT_EQ(request.urlParam, std::to_string(panel->id));
    EXPECT_TRUE(request.withToken);
    // Settings is written as 1, and the security switch, now off, does not appear. The body is
    // compared as text, so the order of the fields counts as well.
    EXPECT_EQ(request.body, R"({"scene":"ReadOnly","settings":1,"regions":[3,7]})");

    world.server().reply(QByteArray(R"({"msg": "ok"})"));
    // Still one request, but another one: the reply took the edit off the queue and the
    // synchronisation took its place.
    ASSERT_EQ(world.server().waiting.size(), 1u);
    EXPECT_EQ(world.server().waiting.front().endpoint, Urls::synchronization);
    EXPECT_EQ(world.closed, 0) << "the account synchronises first";
    // Answers with the user as it already is, so the synchronisation succeeds without changing the
    // account under the test.
    world.server().reply(
        QByteArray::fromStdString(Json({{"user", world.items.user().toJson()}}).dump()));
    EXPECT_EQ(world.closed, 1);
    EXPECT_EQ(snackbars.shown.back(),
              (std::pair<std::string, std::string>{"", "تغییرات با موفقیت ذخیره شد"}));
}

TEST(TouchPanelPage, ARefusedSaveLeavesThePageOpenWithoutProgress) {
    TouchPanelWorld world;
    // Two ways to fail: the server answers with something other than "ok", or no answer comes at
    // all, given here as an empty optional. Both must lead to the same state.
    for (const std::optional<QByteArray>& answer :
         {std::optional<QByteArray>(R"({"msg": "error"})"), std::optional<QByteArray>()}) {
        const auto page = world.open(world.android());
        page->selectTab(Tab::Regions);
        click(page->rows(Tab::Regions)[1]);
        click(page->statusBar(Tab::Regions)->actionButton());
        ASSERT_EQ(world.server().waiting.size(), 1u);
        world.server().reply(answer);
        EXPECT_TRUE(world.server().waiting.empty()) << "no synchronisation";
        EXPECT_FALSE(page->saving());
        EXPECT_FALSE(page->statusBar(Tab::Regions)->showsProgress());
        // The button is enabled again, so the user can try the same save once more without making
        // another change.
        EXPECT_TRUE(page->statusBar(Tab::Regions)->actionButton()->isEnabled());
    }
    EXPECT_EQ(world.closed, 0);
}

// For a Combo panel saving does not go through the server. The lists go to the panel itself, and
// its next report takes the place of the server's answer.
TEST(TouchPanelPage, AComboSendWaitsForThePanelsReportThenShowsTheCheckFiveSeconds) {
    TouchPanelWorld world;
    const auto panel = world.combo();
    const auto page = world.open(panel);
    page->selectTab(Tab::Favorites);
    TouchPanelStatusBar* bar = page->statusBar(Tab::Favorites);
    EXPECT_EQ(bar->actionButton()->text(), QStringLiteral("ارسال به دستگاه"));
    EXPECT_FALSE(bar->actionButton()->isEnabled()) << "nothing heard of the panel yet";
    // Empty lists are enough: what counts is that the panel has reported at all. The button is
    // looked at after the clock has moved on five seconds.
    panel->onUpdateItem(parseJson(R"({"scenes": [], "favorites": []})"));
    world.items.app.clock.advance(5000);
    EXPECT_TRUE(bar->actionButton()->isEnabled());

    click(bar->selectAllButton());
    const std::vector<QCheckBox*> favorites = page->rows(Tab::Favorites);
    ASSERT_FALSE(favorites.empty());
    EXPECT_EQ(panel->favorites.size(), favorites.size());
    // Select all ticked every row, so this click unticks the first and leaves one favourite fewer.
    click(favorites.front());
    EXPECT_EQ(panel->favorites.size(), favorites.size() - 1);
    page->selectTab(Tab::Scenarios);
    // Row 1 is Night, so the panel's scenes become the single pair of id "7" and its name.
    click(page->rows(Tab::Scenarios)[1]);
    EXPECT_EQ(panel->scenes, (std::vector<std::pair<std::string, std::string>>{{"7", "Night"}}));

    click(page->statusBar(Tab::Scenarios)->actionButton());
    const auto packets = world.items.app.sent.packets();
    // One packet carries both the scenes and the favourites, whichever tab the button was pressed
    // on. That is why the other tabs show the progress too.
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0]["com"], 1);
    EXPECT_EQ(packets[0]["scenes"], parseJson(R"([{"id": "7", "name": "Night"}])"));
    for (Tab tab : {Tab::Regions, Tab::Scenarios}) {
        EXPECT_TRUE(page->statusBar(tab)->showsProgress());
        EXPECT_FALSE(page->statusBar(tab)->actionButton()->isEnabled());
    }
    // A whole minute passes without a report, which shows that the progress does not end by a time
    // limit.
    world.items.app.clock.advance(60'000);
    EXPECT_TRUE(page->saving()) << "the progress stays until the panel reports";

    // The report repeats the two lists just as they were sent, as a panel would after taking them
    // over. It ends the saving within this call, with no clock step in between.
    panel->onUpdateItem(
        Json{{"scenes", packets[0]["scenes"]}, {"favorites", packets[0]["favorites"]}});
    EXPECT_FALSE(page->saving());
    EXPECT_TRUE(page->statusBar(Tab::Scenarios)->showsCheck());
    // After the five seconds the check gives way to the button's usual text.
    world.items.app.clock.advance(5000);
    EXPECT_FALSE(page->statusBar(Tab::Scenarios)->showsCheck());
    EXPECT_EQ(page->statusBar(Tab::Scenarios)->actionButton()->text(),
              QStringLiteral("ارسال به دستگاه"));
}

// The security card depends on an alarm panel in the building, so the same Android panel is opened
// once with and once without that record.
TEST(TouchPanelPage, WithoutAnAlarmPanelOnlyTheSettingsCardShows) {
    for (const bool withAlarm : {true, false}) {
        TouchPanelWorld world(withAlarm);
        const auto page = world.open(world.android());
        EXPECT_NE(page->settingsCard(), nullptr);
        EXPECT_EQ(page->securityCard() != nullptr, withAlarm);
    }
}

TEST(TouchPanelPage, TheRefreshFindsThePanelEveryFiveSecondsWhileOpen) {
    TouchPanelWorld world;
    const auto android = world.android();
    // Just heard from (without its answer): the page's refresh does not count its beats again.
    android->beatCounter = 0;
    android->online = true;
    {
        const auto page = world.open(android);
        // At one find every five seconds, 10 s give two datagrams. The panel's count rises by one
        // in the same time, so it has a slower beat than the refresh and is not moved by it.
        world.items.app.clock.advance(10'000);
        ASSERT_TRUE(world.panelSide.waitFor(2));
        EXPECT_EQ(android->beatCounter, 1) << "one tick of the panel's own count in 10 s";
    }
    // The page is gone by now. Had its timer lived on, these 10 s would have brought two more
    // finds.
    world.items.app.clock.advance(10'000);
    // A datagram sent after the finds arrives after them: nothing more came before it.
    test::LoopbackPeer fence;
    fence.sendTo(world.panelSide.port(), "fence");
    // The third datagram must be the fence: a find sent after the page closed would have taken its
    // place. This shows that nothing came without waiting for a time-out.
    ASSERT_TRUE(world.panelSide.waitFor(3));
    EXPECT_EQ(world.panelSide.received.back(), "fence") << "the refresh ended with the page";
    for (std::size_t i = 0; i < 2; ++i) {
        // The finds carry the uid of the main board, because the Android panel is the one that
        // sits on it.
        const Json find = parseJson(LegacyFrame::messageParser(world.panelSide.received[i], ""));
        EXPECT_EQ(find["uid"], "HV-MAIN-1");
        EXPECT_EQ(find["fromMaster"], true);
    }
}

// Edits are written to the panel objects at the click, and the page does not undo them when it is
// destroyed. They therefore outlive it, although neither the server nor the panel has been told.
TEST(TouchPanelPage, ClosingWithoutSavingOrSendingSendsNothingAndKeepsTheEdits) {
    TouchPanelWorld world;
    const auto android = world.android();
    {
        const auto page = world.open(android);
        click(page->accessButton(Access::Disable));
        click(page->settingsCard());
    }
    const auto combo = world.combo();
    {
        const auto page = world.open(combo);
        page->selectTab(Tab::Scenarios);
        click(page->rows(Tab::Scenarios)[0]);
    }
    EXPECT_TRUE(world.server().waiting.empty());
    EXPECT_TRUE(world.items.app.sent.packets().empty());
    EXPECT_EQ(android->config->scenario, Access::Disable);
    EXPECT_TRUE(android->config->settings);
    EXPECT_EQ(combo->scenes.size(), 1u);
}

TEST(TouchPanelTile, ATapOpensTheAccessPageForAnAdministratorOutsidePanelMode) {
    TouchPanelWorld world;
    ItemDialogContext context{test::darkColors(), world.language, world.app().snackbar(),
                              world.app().itemRenames()};
    std::vector<std::shared_ptr<TouchPanel>> opened;
    TouchPanelPresenter presenter(context, &world.app().auth(),
                                  [&opened](const auto& panel) { opened.push_back(panel); });
    // Covers an administrator, a user without that right, and an administrator while the app is in
    // panel mode. Only the first may open the page.
    const struct {
        bool admin;
        bool panelMode;
        bool opens;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        opened.clear();
        world.items.app.sent.clear();
        world.items.building().isAdmin = c.admin;
        world.app().auth().touchPanelMode = c.panelMode;
        presenter.onClick(world.combo(), nullptr);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        const auto packets = world.items.app.sent.packets();
        // A refused tap must not send the state request either. It has to be an ASSERT, as
        // packets[0] is read below.
        ASSERT_EQ(packets.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened[0], world.combo());
            EXPECT_EQ(packets[0], Json({{"id", kComboId}, {"com", 7}})) << "its state first";
        }
    }
    // The view is made without a parent, so the test has to delete it itself.
    auto* view = dynamic_cast<TouchPanelView*>(presenter.makeView(*world.combo()));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->picture(), ImagesList::TouchPanel);
    delete view;
}

// In the window, the panel's tile in its region's dialog opens the access page over the building
// page, and its back arrow returns there.
TEST(TouchPanelInTheWindow, TheTileOpensTheAccessPageAndTheBackArrowLeavesIt) {
    // Goes the whole way through the real window: region, its dialog, the panel's tile, the access
    // page, and back. The waits are there because routes change after the call that asks for them
    // has returned.
    TouchPanelWorld world;
    Application& app = world.app();
    test::ShownAppWindow shown(app, {1000, 800});
    AppWindow& window = shown.window;
    app.routes().replaceAll("/building");
    ASSERT_TRUE(test::waitUntil([&] { return window.navigator().currentRoute() == "/building"; }));
    RegionView* region = nullptr;
    // The route can be current before its region views are visible, so the search is repeated
    // until one shows. With several visible, the last one found is taken.
    ASSERT_TRUE(test::waitUntil([&] {
        for (RegionView* each : window.findChildren<RegionView*>())
            if (each->isVisible()) region = each;
        return region != nullptr;
    }));
    QTest::mouseClick(region, Qt::LeftButton);
    const auto* route = DialogRoute::topmostOver(&window);
    ASSERT_NE(route, nullptr);
    auto* dialog = qobject_cast<RegionDialog*>(route->content());
    ASSERT_NE(dialog, nullptr);
    // The tile is looked up by its item, so the test does not depend on where the panel stands in
    // the region.
    ItemMainView* tile = test::regionTileOf(*dialog->frame(), world.combo());
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_TRUE(
        test::waitUntil([&] { return window.navigator().currentRoute() == "/touchPanel"; }));
    auto* page = window.findChild<TouchPanelPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->panel(), world.combo());
    EXPECT_EQ(DialogRoute::topmostOver(&window), nullptr) << "the page goes over the dialogs";
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    // Compares the whole list of routes, which shows that the access page was removed and not just
    // covered by a second building page.
    ASSERT_TRUE(
        test::waitUntil([&] { return window.navigator().routes() == QStringList{"/building"}; }));
}

TEST(TouchPanelScreens, Gallery) {
    TouchPanelWorld world;
    test::ScreenshotGallery::shoot("touch-panel-tile", {160, 160},
                                   [](const AppLocalizations&) { return new TouchPanelView; });
    // Gives the Combo panel a report with one scene, so that its pages are drawn as those of a
    // panel that has been heard from.
    world.combo()->onUpdateItem(parseJson(R"({"scenes": [{"id": "5", "name": "Morning"}],
                                              "favorites": []})"));
    const struct {
        const char* name;
        std::shared_ptr<TouchPanel> panel;
        Tab tab;
    } shots[] = {
        {"access", world.android(), Tab::Access},
        {"android-regions", world.android(), Tab::Regions},
        {"combo-regions", world.combo(), Tab::Regions},
        {"combo-favorites", world.combo(), Tab::Favorites},
        {"combo-scenarios", world.combo(), Tab::Scenarios},
    };
    for (const auto& shot : shots)
        test::ScreenshotGallery::shoot(
            QStringLiteral("touch-panel-page-%1").arg(shot.name), {480, 760},
            [&world, &shot](const AppLocalizations& texts) -> QWidget* {
                // Set before the page is built, so that the page and the expected texts below
                // share the language of this picture.
                world.language = texts.language();
                auto* page = new TouchPanelPage(shot.panel, {test::darkColors(),
                                                             world.language,
                                                             world.app().snackbar(),
                                                             world.items.app.clock,
                                                             world.app().touchPanelAccess(),
                                                             {}});
                page->selectTab(shot.tab);
                return page;
            },
            [&shot](QWidget* shown, const AppLocalizations& texts) {
                test::expectShows(shown, QStringLiteral("دسترسی تاچ پنل"));
                // The settings card belongs to the Access tab, so its text is looked for in that
                // picture alone. The title above is the same Persian text in every language.
                if (shot.tab == Tab::Access)
                    test::expectShows(shown,
                                      textIn(texts.language(), "تنظیمات", "Settings", "إعدادات"));
            });
}

} // namespace
} // namespace halvoro
