// The building's action bar and feature menu: their buttons and entries by the user's rights,
// the building's items and the window's size, and what the scene and log entries open.
#include "../toolkit/DialogWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/item/AccessTypes.h"
#include "core/model/item/Item.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/remote/UniversalIRRemote.h"
#include "core/model/items/remote/UniversalRFRemote.h"
#include "core/model/items/thermostat/Thermostat.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/building/BuildingActionBar.h"
#include "ui/items/ItemFeatures.h"
#include "ui/items/thermostat/ThermostatDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoro {
namespace {

using B = ActionBarButton;
using F = BuildingFeature;

// The widgets under test get their services through context, which is initialised from items,
// colors and language, so those must stay declared above it. Tests change language and colors
// later and then build new widgets from the same context. The handler captures this, so a World
// must stay where it was created.
struct World {
    test::ItemWorld items;
    Language language = Language::English;
    ThemeColors colors = ThemeColors::forMode(true);
    // Each call of the handler below is noted here with the feature and the building's id, in call
    // order. A world that replaces the handler leaves this empty.
    std::vector<std::pair<F, std::int64_t>> opened;
    BuildingFeatureContext context{
        {colors, language, items.app.app.clock(), items.app.app.auth(), items.app.app.snackbar(),
         items.app.app.scenarioActions(), items.app.app.serviceManager().scenarioManagement},
        items.app.app.buildingController(),
        items.app.app.boardRequests(),
        [this](F feature, QWidget*, const std::shared_ptr<Building>& building) {
            // Only a record is made and no window opens, so a test can tell whether a feature got
            // as far as this handler.
            opened.emplace_back(feature, building->id);
            return true;
        }};

    // The adjust function can edit the account's JSON, as thermostatListedFirst does; with the
    // empty default the records of every kind are used as they are.
    explicit World(const std::function<void(Json& account)>& adjust = {})
        : items(test::itemRecordsOfEveryKind(), adjust) {
        items.app.app.buildingController().selectedBuildingId = building()->id;
        // Commands sent while the world was being set up are dropped, so later counts and the
        // check for an empty list see only what the test itself caused.
        items.app.sent.clear();
    }
    std::shared_ptr<Building> building() { return items.user().buildings.at(0); }
    // The cast also matches classes derived from Kind, so those items go as well. The predicate
    // returns a pointer, and null means the item stays.
    template <typename Kind> void dropItemsOf() {
        building()->removeItems([](const Item& item) { return dynamic_cast<const Kind*>(&item); });
    }
};

// The bar's buttons in a shown window of `size`.
std::vector<B> barIn(World& world, QSize size) {
    // The window lives on the stack and is the bar's parent, so it deletes the bar on return; the
    // list of buttons is handed back by value and outlives both.
    QWidget window;
    window.resize(size);
    auto* bar = new BuildingActionBar(world.building(), world.context, &window);
    window.show();
    // The show and resize events have to be handled before the bar is asked for its buttons, as
    // its choice depends on the size it was given.
    QCoreApplication::processEvents();
    return bar->shown();
}

// The same 400 pixels keep the scenes button across a portrait window but not down a landscape
// one, where the case name puts the length left for the bar at 330. At 260 across, programs goes
// too, while menu, alarm and settings stay in each case outside scene mode.
TEST(BuildingActionBar, ButtonsByLengthAndSceneMode) {
    const struct {
        const char* name;
        QSize window;
        // While the building records a scene the expected list is empty, whatever the window's
        // size or orientation.
        bool sceneMode;
        std::vector<B> buttons;
    } cases[] = {
        {"portrait 400: no music",
         {400, 800},
         false,
         {B::Menu, B::Scenes, B::Programs, B::Alarm, B::Settings}},
        {"landscape 400 high (330): no scenes, no music",
         {800, 400},
         false,
         {B::Menu, B::Programs, B::Alarm, B::Settings}},
        {"landscape 400.5 long",
         {800, 471},
         false,
         {B::Menu, B::Scenes, B::Programs, B::Alarm, B::Music, B::Settings}},
        {"portrait 260: no programs", {260, 800}, false, {B::Menu, B::Alarm, B::Settings}},
        {"recording, portrait", {400, 800}, true, {}},
        {"recording, landscape", {1280, 800}, true, {}},
    };
    World world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One world serves all cases, so the mode is written on every turn, also when false;
        // otherwise a recording case would affect those after it.
        world.building()->scenarioMode = c.sceneMode;
        EXPECT_EQ(barIn(world, c.window), c.buttons);
    }
}

// The same bar object is kept through the resize and the mode change, so this checks that it
// rearranges itself and not just that it is built correctly. The fixed thickness is its width when
// vertical and its height when horizontal.
TEST(BuildingActionBar, FollowsTheWindowAndTheController) {
    World world;
    QWidget window;
    window.resize(1280, 800);
    auto* bar = new BuildingActionBar(world.building(), world.context, &window);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->width(), BuildingActionBar::kThickness);
    window.resize(400, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar->height(), BuildingActionBar::kThickness);
    world.building()->scenarioMode = true;
    // The flag is a plain field, so the controller has to announce the change. No events are
    // processed before the next check, so the bar must update within this call.
    world.items.app.app.buildingController().notifyChanged();
    EXPECT_TRUE(bar->shown().empty());
}

TEST(FeatureMenu, EntriesByRightsAndItems) {
    // The order matters as well as the content: entries are compared as whole vectors, so moving
    // an entry in the menu means moving it here.
    const std::vector<F> all = {F::Devices,  F::Programs,       F::Scenarios,    F::Security,
                                F::Music,    F::Murelda,        F::PowerManager, F::TempAndHum,
                                F::Settings, F::BuildingCharge, F::Guest,        F::Logs,
                                F::Remotes,  F::SharedItems};
    // Copies the full list minus the given entries and keeps the order of the rest, so each case
    // names only what should disappear.
    const auto without = [&](std::initializer_list<F> gone) {
        std::vector<F> out;
        for (F f : all)
            if (std::find(gone.begin(), gone.end(), f) == gone.end()) out.push_back(f);
        return out;
    };
    const struct {
        const char* name;
        // Changes the world before the menu is built; empty means no change. The music player
        // carries two entries, Music and Murelda, while either kind of remote is enough to keep
        // Remotes.
        std::function<void(World&)> change;
        std::vector<F> entries;
    } cases[] = {
        {"administrator with every item", {}, all},
        {"no music player", [](World& w) { w.dropItemsOf<MusicPlayer>(); },
         without({F::Music, F::Murelda})},
        {"only IR remotes", [](World& w) { w.dropItemsOf<UniversalRFRemote>(); }, all},
        {"only RF remotes", [](World& w) { w.dropItemsOf<UniversalIRRemote>(); }, all},
        {"no remotes",
         [](World& w) {
             // Both kinds must go before the Remotes entry does, as the two cases above show by
             // removing one kind each and still expecting the full list.
             w.dropItemsOf<UniversalIRRemote>();
             w.dropItemsOf<UniversalRFRemote>();
         },
         without({F::Remotes})},
        {"not the administrator", [](World& w) { w.building()->isAdmin = false; },
         without({F::Programs, F::Scenarios, F::BuildingCharge, F::Guest, F::Logs})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, because removed items and lost rights are not put back.
        World world;
        if (c.change) c.change(world);
        test::DialogOverWindow over({1280, 800});
        auto* menu = new FeatureMenuDialog(world.building(), world.context);
        over.open(menu);
        EXPECT_EQ(menu->entries(), c.entries);
    }
}

// Marks the added thermostat, so a test can tell it from the account's own, which has the same
// type and otherwise the same record.
constexpr std::int64_t kListedFirstThermostat = 9001;

// A second thermostat, listed before the account's own.
void thermostatListedFirst(Json& account) {
    Json& items = account["buildings"][0]["items"];
    for (const Json& item : items)
        if (item["id"] == test::itemIdOf(ItemTypes::thermostat)) {
            // A full copy is taken before the insert, because item refers into the array that is
            // about to shift. Only the id and name then differ from the original.
            Json first = item;
            first["id"] = kListedFirstThermostat;
            first["name"] = "Bedroom thermostat";
            items.insert(items.begin(), first);
            // The loop has to end here: the insert invalidates its iterators. Without a thermostat
            // in the account the loop simply runs out and nothing is added.
            break;
        }
}

// The window's features of items: what the menu's item entries open, nothing for the others.
struct ItemFeaturesWorld : World {
    ItemFeaturesWorld() : World(thermostatListedFirst) {
        context.openFeature = [this](F feature, QWidget* from,
                                     const std::shared_ptr<Building>& building) {
            return openItemFeature(feature, from, *building, itemDialogs);
        };
    }
    // Built from the base's colors, language and services, which are complete by then. The handler
    // set in the constructor uses it only when a feature is opened.
    ItemDialogContext itemDialogs{colors, language, items.app.app.snackbar(),
                                  items.app.app.itemRenames()};
};

TEST(FeatureMenu, TemperatureAndHumidityOpensTheFirstThermostatsDialogOverTheMenu) {
    ItemFeaturesWorld world;
    test::DialogOverWindow over({1280, 800});
    auto* menu = new FeatureMenuDialog(world.building(), world.context);
    over.open(menu);
    QTest::mouseClick(menu->entryButton(F::TempAndHum), Qt::LeftButton);
    auto* dialog =
        qobject_cast<ThermostatDialog*>(DialogRoute::topmostOver(&over.window)->content());
    ASSERT_TRUE(dialog);
    // The id proves the choice goes by list order: the account's own thermostat comes later in the
    // list and would give a different id.
    EXPECT_EQ(dialog->sensor()->id, kListedFirstThermostat);
    EXPECT_TRUE(over.routeShowing()) << "the menu stays open below";
}

// The entries whose screens are still to come: each says so in a notice titled with its name.
TEST(FeatureMenu, AnEntryNotBuiltYetSaysSoInsteadOfDoingNothing) {
    ItemFeaturesWorld world;
    const AppLocalizations texts(world.language);
    test::DialogOverWindow over({1280, 800});
    auto* menu = new FeatureMenuDialog(world.building(), world.context);
    over.open(menu);
    // Scenarios, Murelda, PowerManager and TempAndHum are left out of this list; the other ten
    // entries of the full menu are each clicked in turn.
    for (const F feature : {F::Devices, F::Programs, F::Security, F::Music, F::Settings,
                            F::BuildingCharge, F::Guest, F::Logs, F::Remotes, F::SharedItems}) {
        QAbstractButton* entry = menu->entryButton(feature);
        ASSERT_TRUE(entry) << int(feature);
        // The expected title is read from the entry itself, so the notice is compared with what
        // the user clicked and not with a second list of names.
        const QString label = entry->findChild<FittedLabel*>()->text();
        SCOPED_TRACE(label.toStdString());
        QTest::mouseClick(entry, Qt::LeftButton);
        // The route is deleted some time after it closes, and the guarded pointer turns null at
        // that moment, which is what the wait below looks for.
        QPointer<DialogRoute> route = DialogRoute::topmostOver(&over.window);
        auto* notice = qobject_cast<DetailsDialog*>(route->content());
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->header()->title()->text(), label);
        test::expectShows(notice, texts.notAvailableYet());
        route->close();
        // The next turn asks for the topmost dialog again, so the old notice must be gone first or
        // it could be mistaken for the new one.
        ASSERT_TRUE(test::waitUntil([&] { return route.isNull(); }));
    }
    EXPECT_TRUE(over.routeShowing());
}

TEST(FeatureMenu, FourColumnsInLandscapeThreeInPortrait) {
    // The first element spells out the pair type, and the second is built to match it from its
    // braces.
    for (const auto& [size, columns] : {std::pair{QSize(1280, 800), 4}, {QSize(600, 1000), 3}}) {
        World world;
        test::DialogOverWindow over(size);
        auto* menu = new FeatureMenuDialog(world.building(), world.context);
        over.open(menu);
        QCoreApplication::processEvents();
        EXPECT_EQ(menu->columns(), columns);
        const QSize first = menu->entryButton(F::Devices)->minimumSize();
        // Cells are four wide to five high, for example 88 by 110. The tolerance allows for whole
        // pixels: at a height of 110 one pixel of width changes the ratio by about 0.009.
        EXPECT_NEAR(first.width() / double(first.height()), 0.8, 0.02);
    }
}

// Every entry shows without scrolling where the window has room for readable cells; only a
// small window scrolls, its cells kept at the smallest readable size.
TEST(FeatureMenu, TheLastRowShowsWholeUnlessTheWindowIsTooSmall) {
    const struct {
        QSize window;
        bool scrolls;
    } cases[] = {{{600, 1000}, false}, {{1280, 800}, false}, {{420, 720}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.width() << "x" << c.window.height());
        World world;
        test::DialogOverWindow over(c.window);
        auto* menu = new FeatureMenuDialog(world.building(), world.context);
        over.open(menu);
        auto* scroll = menu->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        // The last entry stands for the whole menu: if it is fully in view without scrolling, the
        // rows above it fit too.
        const QAbstractButton* last = menu->entryButton(menu->entries().back());
        const auto lastShows = [&] {
            // The button's rectangle is moved into the viewport's coordinates and must lie inside
            // it completely, so a row cut off at the edge counts as not showing.
            const QRect shown(last->mapTo(scroll->viewport(), QPoint()), last->size());
            return scroll->viewport()->rect().contains(shown);
        };
        // The dialog grows into place; the cells follow its last size.
        ASSERT_TRUE(test::waitUntil([&] { return !over.route->transitionRunning(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(lastShows(), !c.scrolls);
        // A maximum of zero means the bar has no distance to travel, so this checks scrolling
        // separately from where the last cell happens to be.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, c.scrolls);
        const QSize cell = last->size();
        EXPECT_NEAR(cell.width() / double(cell.height()), 0.8, 0.02);
        // The lower limit holds in all three windows, so a menu that fitted the small one by
        // shrinking its cells would fail here.
        EXPECT_GE(cell.height(), 110);
    }
}

TEST(FeatureMenu, LogsWithoutLoggableItemsShowTheNoticeAndSendNothing) {
    for (const bool loggable : {false, true}) {
        SCOPED_TRACE(loggable);
        World world;
        // Items without log tags stay in the building, so the administrator's menu still offers
        // Logs and the click has an entry to land on.
        if (!loggable)
            world.building()->removeItems([](const Item& item) { return !item.logTags().empty(); });
        test::DialogOverWindow over({1280, 800});
        auto* menu = new FeatureMenuDialog(world.building(), world.context);
        over.open(menu);
        QTest::mouseClick(menu->entryButton(F::Logs), Qt::LeftButton);
        const bool notice = qobject_cast<DetailsDialog*>(
                                DialogRoute::topmostOver(&over.window)->content()) != nullptr;
        // The two outcomes exclude each other: either the notice appears and neither list is
        // requested, or there is no notice and each of the two scene lists is requested exactly
        // once.
        EXPECT_EQ(notice, !loggable);
        EXPECT_EQ(world.items.app.sent.count(CommandTypes::COMM_BR_GET_SMART_SCENES),
                  loggable ? 1u : 0u);
        EXPECT_EQ(world.items.app.sent.count(CommandTypes::COMM_BR_GET_SCENES), loggable ? 1u : 0u);
        if (loggable) {
            // The order is part of the check: the smart scenes request must be the first command
            // sent after the world was set up.
            EXPECT_EQ(world.items.app.sent.all.front().type,
                      CommandTypes::COMM_BR_GET_SMART_SCENES);
        }
    }
}

// The entry shows only with the log right; should the right go while the menu is open, the
// service refuses the log manager: nothing opens and nothing is asked of the board.
TEST(FeatureMenu, LogsWithoutTheLogRightOpenNothingAndSendNothing) {
    World world;
    // The entries are worked out anew on each call, so the same check gives the answer before and
    // after the right is taken away.
    const auto offersLogs = [&world] {
        const auto entries = featureMenuEntries(*world.building());
        return std::find(entries.begin(), entries.end(), F::Logs) != entries.end();
    };
    EXPECT_TRUE(offersLogs());
    world.building()->isAdmin = false;
    // Makes sure that dropping the administrator flag really removes the log right; otherwise the
    // checks below would prove nothing.
    ASSERT_FALSE(world.building()->checkAccess(AccessTypes::Log));
    EXPECT_FALSE(offersLogs());
    test::DialogOverWindow over({1280, 800});
    // Called directly, since the menu no longer offers the entry. This stands for a click on a
    // menu that was built while the right was still there.
    openBuildingFeature(F::Logs, &over.window, world.building(), world.context);
    EXPECT_TRUE(world.opened.empty());
    EXPECT_EQ(DialogRoute::topmostOver(&over.window), nullptr);
    EXPECT_TRUE(world.items.app.sent.all.empty());
    // Besides sending nothing, the refusal must not leave the building marked as having its logs
    // on the way.
    EXPECT_FALSE(world.items.app.app.boardRequests().logsOpening(*world.building()));
}

TEST(BuildingActionBar, ScenesButtonOpensTheSceneList) {
    World world;
    QWidget window;
    window.resize(1280, 800);
    auto* bar = new BuildingActionBar(world.building(), world.context, &window);
    window.show();
    QCoreApplication::processEvents();
    // The scene list must be open as soon as the click returns, because no events are processed
    // before the topmost dialog is looked up.
    QTest::mouseClick(bar->button(B::Scenes), Qt::LeftButton);
    auto* route = DialogRoute::topmostOver(&window);
    ASSERT_TRUE(route);
    EXPECT_TRUE(qobject_cast<ScenarioDialog*>(route->content()));
    QTest::mouseClick(bar->button(B::Menu), Qt::LeftButton);
}

TEST(BuildingActionBarScreens, BarAndMenuInEachLanguage) {
    World world;
    // Along the bottom of a portrait page, the menu button first in reading order.
    test::ScreenshotGallery::shoot(
        "action-bar", {500, 800},
        [&](const AppLocalizations& texts) {
            // The language has to be set before the bar is built, because the world and its
            // context are shared by all the pictures.
            world.language = texts.language();
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addStretch(1);
            column->addWidget(new BuildingActionBar(world.building(), world.context));
            return page;
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const auto* bar = shown->findChild<BuildingActionBar*>();
            test::expectMirrored(bar, texts);
            const std::vector<B> buttons = bar->shown();
            // The first and last buttons are compared below, which means something only if there
            // are at least two.
            ASSERT_GE(buttons.size(), 2u);
            EXPECT_EQ(buttons.front(), B::Menu);
            for (const B button : buttons)
                EXPECT_TRUE(bar->button(button)->isVisibleTo(shown));
            // Before is meant in the reading direction of the language, so in a right-to-left one
            // the menu button belongs on the right.
            test::expectBefore(bar->button(buttons.front()), bar->button(buttons.back()), texts);
        });
    // In both themes, every row whole in a portrait window with room for them.
    test::ScreenshotGallery::shootDialogThemes(
        "feature-menu-themed", {600, 1000},
        [&](const AppLocalizations& texts, const ThemeColors& colors, QWidget* window) {
            world.language = texts.language();
            world.colors = colors;
            DialogRoute::open(window, new FeatureMenuDialog(world.building(), world.context));
        },
        [](QWidget* shown, const AppLocalizations&) {
            const auto* menu = qobject_cast<FeatureMenuDialog*>(shown);
            ASSERT_TRUE(menu);
            const auto* scroll = shown->findChild<QScrollArea*>();
            ASSERT_TRUE(scroll);
            const QAbstractButton* last = menu->entryButton(menu->entries().back());
            EXPECT_TRUE(scroll->viewport()->rect().contains(
                QRect(last->mapTo(scroll->viewport(), QPoint()), last->size())));
            test::expectReadable(shown);
        });
    // The themed pictures leave their last theme in the shared world, so it is set back before the
    // later ones are taken.
    world.colors = ThemeColors::forMode(true);
    // What the temperature and humidity entry and an entry still to come open over the menu.
    ItemFeaturesWorld features;
    const auto overTheMenu = [&features](F feature) {
        // The inner function runs after the outer one has returned, so it holds its own copy of
        // feature; the world it refers to lives until the end of the test.
        return [&features, feature](const AppLocalizations& texts, QWidget* window) {
            features.language = texts.language();
            auto* menu = new FeatureMenuDialog(features.building(), features.context);
            DialogRoute::open(window, menu);
            // The click puts a second dialog over the menu, and that one is what the checks below
            // receive, not the menu.
            QTest::mouseClick(menu->entryButton(feature), Qt::LeftButton);
        };
    };
    test::ScreenshotGallery::shootDialog(
        "feature-menu-temp-and-hum", {1280, 800}, overTheMenu(F::TempAndHum),
        [](QWidget* shown, const AppLocalizations& texts) {
            // The name comes from the account's data and not from the translations, so the same
            // title is expected in each language.
            test::expectHeader(shown, texts, QStringLiteral("Bedroom thermostat"));
        });
    test::ScreenshotGallery::shootDialog(
        "feature-menu-not-available", {1280, 800}, overTheMenu(F::Music),
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.music()));
            test::expectShows(shown, texts.notAvailableYet());
            test::expectShows(shown, texts.understand());
        });
    // Each entry named in the language, the first one at the start of the first row.
    for (const auto& [name, size] : {std::pair{"feature-menu-landscape", QSize(1280, 800)},
                                     {"feature-menu-portrait", QSize(600, 1000)}})
        test::ScreenshotGallery::shootDialog(
            name, size,
            [&](const AppLocalizations& texts, QWidget* window) {
                world.language = texts.language();
                DialogRoute::open(window, new FeatureMenuDialog(world.building(), world.context));
            },
            [](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts);
                const auto* menu = qobject_cast<FeatureMenuDialog*>(shown);
                ASSERT_TRUE(menu);
                const std::vector<F> entries = menu->entries();
                ASSERT_GE(entries.size(), 2u);
                for (const std::string_view label :
                     {texts.devices(), texts.programs(), texts.scenarios(), texts.security()})
                    test::expectShows(shown, label);
                test::expectLeading(shown, menu->entryButton(entries[0]), texts);
                test::expectBefore(menu->entryButton(entries[0]), menu->entryButton(entries[1]),
                                   texts);
            });
}

} // namespace
} // namespace halvoro
