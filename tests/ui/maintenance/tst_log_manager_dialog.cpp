// The log manager over a building of four regions: only the regions holding an item with log tags
// have a card, in the building's order, closed at first; a row opens that item's log viewer,
// which asks the main board for the item's log; what changes while it is open shows at the next
// opening. Its pictures in each language.
#include "../toolkit/DialogWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/building/ItemPresenter.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/maintenance/LogManagerDialog.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

constexpr std::int64_t kLogRoof = 14;
constexpr std::int64_t kLogHall = 11;
constexpr std::int64_t kLogKitchen = 12;
constexpr std::int64_t kLogYard = 13;

// Every kind in the hall, but a level meter on the roof, a dimmer (no log) in the kitchen and a
// gas sensor in a region the building does not have; the yard is empty. The roof comes first.
struct LogManagerWorld {
    test::ItemWorld items{
        test::itemRecordsOfEveryKind(), [](Json& account) {
            Json& building = account["buildings"][0];
            building["regions"] =
                Json::array({Json{{"id", kLogRoof}, {"name", "Roof"}, {"x", 0}, {"y", 0}},
                             Json{{"id", kLogHall}, {"name", "Hall"}, {"x", 0}, {"y", 0}},
                             Json{{"id", kLogKitchen}, {"name", "Kitchen"}, {"x", 0}, {"y", 0}},
                             Json{{"id", kLogYard}, {"name", "Yard"}, {"x", 0}, {"y", 0}}});
            for (Json& item : building["items"]) {
                const auto id = item["id"].get<std::int64_t>();
                if (id == test::itemIdOf(ItemTypes::levelMeter)) item["region_id"] = kLogRoof;
                if (id == test::itemIdOf(ItemTypes::dimLight)) item["region_id"] = kLogKitchen;
                if (id == test::itemIdOf(ItemTypes::co2Sensor)) item["region_id"] = 99;
            }
        }};
    ThemeColors colors = ThemeColors::forMode(true);
    GenericItemPresenter presenter{[](const std::shared_ptr<Item>&, QWidget*) {}, colors};

    std::shared_ptr<Building> building() { return items.user().buildings.at(0); }
    LogManagerParts parts(Language language = Language::English) {
        return {presenter, colors, language};
    }
    // The ids of the loggable items of `region`, in the building's order.
    std::vector<std::int64_t> loggedIn(std::int64_t region) {
        std::vector<std::int64_t> ids;
        for (const auto& item : building()->items())
            if (item->regionId == region && !item->logTags().empty()) ids.push_back(item->id);
        return ids;
    }
};

std::vector<std::int64_t> logManagerRowIds(const std::vector<QAbstractButton*>& rows) {
    std::vector<std::int64_t> ids;
    for (const QAbstractButton* row : rows)
        ids.push_back(row->property("itemId").toLongLong());
    return ids;
}

TEST(LogManagerDialog, ARegionHasACardOnlyForItsLoggableItemsInTheBuildingsOrder) {
    LogManagerWorld world;
    test::DialogOverWindow over({1280, 800});
    auto* manager = new LogManagerDialog(world.building(), world.parts());
    over.open(manager);
    // The kitchen's dimmer keeps no log, the yard has no item, and the CO2 sensor's region is
    // not the building's.
    EXPECT_EQ(manager->regionIds(), (std::vector<std::int64_t>{kLogRoof, kLogHall}));
    EXPECT_EQ(logManagerRowIds(manager->itemRows(kLogRoof)),
              (std::vector<std::int64_t>{test::itemIdOf(ItemTypes::levelMeter)}));
    const std::vector<std::int64_t> hall = world.loggedIn(kLogHall);
    ASSERT_GE(hall.size(), 5u);
    EXPECT_EQ(logManagerRowIds(manager->itemRows(kLogHall)), hall);
    EXPECT_EQ(manager->regionHeader(kLogKitchen), nullptr);
    ASSERT_FALSE(
        world.building()->findItem(test::itemIdOf(ItemTypes::co2Sensor))->logTags().empty())
        << "the stray item does keep a log";
}

TEST(LogManagerDialog, CardsOpenClosedAndARowOpensTheItemsLogAboveIt) {
    LogManagerWorld world;
    test::DialogOverWindow over({1280, 800});
    auto* manager = new LogManagerDialog(world.building(), world.parts());
    over.open(manager);
    const auto rows = manager->itemRows(kLogHall);
    ASSERT_FALSE(rows.empty());
    EXPECT_FALSE(rows.front()->isVisibleTo(manager)) << "a card starts closed";
    QTest::mouseClick(manager->regionHeader(kLogHall), Qt::LeftButton);
    ASSERT_TRUE(rows.front()->isVisibleTo(manager));
    EXPECT_FALSE(manager->itemRows(kLogRoof).front()->isVisibleTo(manager))
        << "the other card stays as it was";
    for (QAbstractButton* row : rows)
        EXPECT_GE(row->height(), LogManagerDialog::kRowHeight);

    world.items.app.sent.clear();
    QTest::mouseClick(rows.front(), Qt::LeftButton);
    LogDialog* log = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        log = qobject_cast<LogDialog*>(DialogRoute::topmostOver(&over.window)->content());
        return log != nullptr;
    }));
    const auto asked = world.items.app.sent.of(CommandTypes::COMM_SYS_GET_LOGS);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].json["id"], rows.front()->property("itemId").toLongLong());
    EXPECT_EQ(asked[0].device, &world.items.mainBoard());
    // Closing the viewer returns to the list.
    DialogRoute::topmostOver(&over.window)->close();
    ASSERT_TRUE(test::waitUntil(
        [&] { return DialogRoute::topmostOver(&over.window) == over.route.data(); }));
    EXPECT_TRUE(over.routeShowing());
}

TEST(LogManagerDialog, ChangesWhileOpenShowAtTheNextOpening) {
    LogManagerWorld world;
    test::DialogOverWindow over({1280, 800});
    auto* manager = new LogManagerDialog(world.building(), world.parts());
    over.open(manager);
    QTest::mouseClick(manager->regionHeader(kLogRoof), Qt::LeftButton);
    world.building()->removeItems(
        [](const Item& item) { return item.id == test::itemIdOf(ItemTypes::levelMeter); });
    // The row still holds its item: it draws and opens it.
    EXPECT_EQ(manager->regionIds(), (std::vector<std::int64_t>{kLogRoof, kLogHall}));
    EXPECT_FALSE(manager->grab().isNull());
    QTest::mouseClick(manager->itemRows(kLogRoof).front(), Qt::LeftButton);
    EXPECT_TRUE(test::waitUntil([&] {
        return qobject_cast<LogDialog*>(DialogRoute::topmostOver(&over.window)->content()) !=
               nullptr;
    }));

    test::DialogOverWindow again({1280, 800});
    auto* reopened = new LogManagerDialog(world.building(), world.parts());
    again.open(reopened);
    EXPECT_EQ(reopened->regionIds(), (std::vector<std::int64_t>{kLogHall}));
}

TEST(LogManagerDialogScreens, TheHallOpenInEachLanguage) {
    LogManagerWorld world;
    test::ScreenshotGallery::shootDialog(
        "log-manager", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            auto* manager =
                LogManagerDialog::open(window, world.building(), world.parts(texts.language()));
            manager->regionHeader(kLogHall)->click();
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            auto* manager = qobject_cast<LogManagerDialog*>(shown);
            ASSERT_TRUE(manager);
            // The title is Persian in every language; the frame 300 wide.
            test::expectHeader(shown, texts, QStringLiteral("مدیریت گزارشات"));
            EXPECT_EQ(manager->width(), LogManagerDialog::kWidth);
            test::expectShows(shown, QStringLiteral("Roof"));
            test::expectShows(shown, QStringLiteral("Hall"));
            const auto rows = manager->itemRows(kLogHall);
            ASSERT_FALSE(rows.empty());
            EXPECT_TRUE(rows.front()->isVisibleTo(shown));
            test::expectShows(
                shown, rows.front()->findChild<QLabel*>(QStringLiteral("logItemName"))->text());
            EXPECT_FALSE(manager->itemRows(kLogRoof).front()->isVisibleTo(shown));
        });
}

} // namespace
} // namespace halvoro
