/*
 * Tests three dialogs that choose among a building's items: one picks an item region by region,
 * one picks an outlet's icon style, and one assigns a remote to a sender. Each fixture builds an
 * ItemWorld from JSON records, opens the dialog in a test window and clicks or types as a user
 * would. The effects are then read from the building, the local store, the requests waiting at the
 * fake server and the snackbars. `answers` holds the open dialog and notes for each callback
 * whether it had closed by then. Screenshots of all three close the tests.
 */
#include "DialogWindow.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingSetting.h"
#include "core/model/building/RegionContents.h"
#include "core/model/item/Item.h"
#include "core/model/items/outlet/Outlet.h"
#include "core/model/layout/Region.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/model/store/StorageManager.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/ItemWorld.h"
#include "ui/toolkit/AssignRemoteToItemDialog.h"
#include "ui/toolkit/FittedLabel.h"
#include "ui/toolkit/ItemSelectorDialog.h"
#include "ui/toolkit/ItemViewSelectorDialog.h"
#include "ui/toolkit/TextRowButton.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace halvoro {
namespace {

using test::ItemWorld;

// Region ids. The order that the selectors must follow comes from the array in fourRegions(), not
// from these numbers.
constexpr std::int64_t kSelectorHall = 11, kSelectorKitchen = 12, kSelectorBedroom = 13,
                       kSelectorStore = 14;

// An item record of `kind` in `region`, valid for the kind's constructor.
Json itemRecord(std::int64_t id, ItemTypes kind, std::int64_t region, const std::string& name) {
    // The sample records are looked up by the enum's number, so they have to stand in the order of
    // ItemTypes. Starting from a sample keeps the other fields that the kind needs; id, region and
    // name are then replaced.
    Json record = test::itemRecordsOfEveryKind().at(static_cast<std::size_t>(kind));
    record["id"] = id;
    record["region_id"] = region;
    record["name"] = name;
    return record;
}

// The building's regions in this order: Hall, Kitchen, Bedroom, Store.
void fourRegions(Json& account) {
    const auto region = [](std::int64_t id, const char* name) {
        return Json{{"id", id}, {"name", name}, {"x", 0}, {"y", 0}};
    };
    // Replaces all regions of the first building. The array order is the building order the tests
    // expect, and the screenshot test renames the kitchen by its index 1.
    account["buildings"][0]["regions"] =
        Json::array({region(kSelectorHall, "Hall"), region(kSelectorKitchen, "Kitchen"),
                     region(kSelectorBedroom, "Bedroom"), region(kSelectorStore, "Store")});
}

// Reads the id through each pointer, so the list must hold no null item.
std::vector<std::int64_t> idsOf(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::int64_t> ids;
    for (const auto& item : items)
        ids.push_back(item->id);
    return ids;
}

// Serves both the rows of the item selector and the buttons of the remote assignment.
std::vector<QString> rowTexts(const std::vector<TextRowButton*>& rows) {
    std::vector<QString> texts;
    for (const auto* row : rows)
        texts.push_back(row->label()->text());
    return texts;
}

std::vector<QString> selectorEntries(const QComboBox& selector) {
    std::vector<QString> entries;
    for (int i = 0; i < selector.count(); ++i)
        entries.push_back(selector.itemText(i));
    return entries;
}

// --- The item selector

class ItemSelectorTest : public ::testing::Test {
protected:
    // The items are deliberately not in region order: the first lies in the third region. Item 5
    // names region 99, which does not exist, and the Store has no item at all.
    ItemWorld world{Json::array({itemRecord(1, ItemTypes::key, kSelectorBedroom, "Bed key"),
                                 itemRecord(2, ItemTypes::key, kSelectorKitchen, "Kitchen key"),
                                 itemRecord(3, ItemTypes::input, kSelectorKitchen, "Kitchen input"),
                                 itemRecord(4, ItemTypes::key, kSelectorHall, "Hall key"),
                                 itemRecord(5, ItemTypes::key, 99, "Nowhere key")}),
                    fourRegions};
    std::unique_ptr<QWidget> window = test::dialogWindow();
    test::Answers answers;
    std::vector<std::int64_t> picked;

    // Keeps the order of the ids given, so a test decides the order in which the dialog receives
    // its candidates.
    std::vector<std::shared_ptr<Item>> items(std::vector<std::int64_t> ids) {
        std::vector<std::shared_ptr<Item>> found;
        for (const auto id : ids)
            found.push_back(world.building().findItem(id));
        return found;
    }
    ItemSelectorDialog* open(std::vector<std::int64_t> candidates) {
        // The dialog's own widget is returned for its rows and selector, while answers.dialog is
        // what openDialog() gave back, used to close it or send it keys.
        auto* dialog = new ItemSelectorDialog(
            world.building(), QStringLiteral("Select Key"),
            [this](const std::shared_ptr<Item>& item) {
                answers.heard();
                picked.push_back(item->id);
            },
            items(std::move(candidates)), AppLocalizations(Language::English), test::darkColors());
        answers.dialog = openDialog(window.get(), dialog, test::darkColors());
        return dialog;
    }
};

TEST_F(ItemSelectorTest, OpensOnTheFirstRegionInBuildingOrderAndListsOnlyRegionsWithCandidates) {
    // In the first case the bedroom's item comes first among the candidates, yet the kitchen leads
    // because it comes earlier in the building. Within a region the candidates' order holds: item
    // 3 before item 2. In the second case item 5 belongs to no region and drops out, leaving Hall
    // and Bedroom.
    const struct {
        const char* name;
        std::vector<std::int64_t> candidates;
        std::vector<QString> regions;
        std::vector<QString> rows;
        // After choosing the second region.
        std::vector<QString> secondRows;
    } cases[] = {
        {"two regions, the later one listed first",
         {1, 3, 2},
         {"Kitchen", "Bedroom"},
         {"Kitchen input", "Kitchen key"},
         {"Bed key"}},
        {"a candidate outside every region is never listed",
         {5, 4, 1},
         {"Hall", "Bedroom"},
         {"Hall key"},
         {"Bed key"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = open(c.candidates);
        QComboBox* selector = dialog->regionSelector();
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selectorEntries(*selector), c.regions);
        EXPECT_EQ(selector->currentIndex(), 0);
        EXPECT_EQ(rowTexts(dialog->rows()), c.rows);

        selector->setFocus();
        // On a closed combo box the Down key moves to the next entry, so the rows change through
        // the selector itself, as they do for a user.
        QTest::keyClick(selector, Qt::Key_Down);
        EXPECT_EQ(QString::fromStdString(dialog->selectedRegion()->name), c.regions[1]);
        EXPECT_EQ(rowTexts(dialog->rows()), c.secondRows);
        QTest::keyClick(selector, Qt::Key_Up);
        EXPECT_EQ(rowTexts(dialog->rows()), c.rows) << "back to the first region";
        // The window serves all cases, so one dialog is closed before the next opens.
        answers.dialog->reject();
    }
    // Switching regions must not count as a choice.
    EXPECT_TRUE(picked.empty());
}

TEST_F(ItemSelectorTest, TappingARowClosesTheDialogAndThenPicksThatItem) {
    auto* dialog = open({1, 3, 2});
    // The kitchen is shown first with its rows "Kitchen input" (3) and "Kitchen key" (2), so row 1
    // is item 2.
    QTest::mouseClick(dialog->rows().at(1), Qt::LeftButton);
    EXPECT_EQ(picked, std::vector<std::int64_t>{2});
    EXPECT_EQ(answers.closedFirst, std::vector<bool>{true});
}

TEST_F(ItemSelectorTest, ClosingWithEscapePicksNothing) {
    open({1, 2});
    QTest::keyClick(answers.dialog, Qt::Key_Escape);
    EXPECT_FALSE(answers.dialog->isVisible());
    EXPECT_TRUE(picked.empty());
}

TEST_F(ItemSelectorTest, WithoutACandidateInARegionItSaysThereIsNothingToSelect) {
    // An empty list and a list whose one item lies outside every region must look the same.
    for (const auto& candidates : {std::vector<std::int64_t>{}, std::vector<std::int64_t>{5}}) {
        auto* dialog = open(candidates);
        EXPECT_EQ(dialog->regionSelector(), nullptr);
        EXPECT_EQ(dialog->selectedRegion(), nullptr);
        EXPECT_TRUE(dialog->getItems().empty());
        // Ends the test here on a null label, which the next line would read through.
        ASSERT_NE(dialog->emptyText(), nullptr);
        EXPECT_EQ(dialog->emptyText()->text(), QStringLiteral("No item to select"));
        answers.dialog->reject();
    }
}

TEST_F(ItemSelectorTest, SizeIsHalfTheWidthAndFourFifthsOfTheHeightAtMost400By800) {
    // Width is the smaller of half the window and 400, height the smaller of 0.8 of the window and
    // 800. At 600 x 1200 that is 300 and, with 960 cut down, 800; at 700 x 500 both limits are out
    // of reach and it is 350 x 400.
    const struct {
        QSizeF window;
        QSizeF dialog;
    } cases[] = {{{600, 1200}, {300, 800}}, {{1920, 1080}, {400, 800}}, {{700, 500}, {350, 400}}};
    // The size is worked out from the window size passed in, so one dialog serves all cases.
    auto* dialog = open({1});
    for (const auto& c : cases)
        EXPECT_EQ(dialog->dialogSize(c.window), c.dialog) << c.window.width();
}

// --- The icon-style selector

class ItemViewSelectorTest : public ::testing::Test {
protected:
    ItemWorld world;
    // Taken from `world`, as is the setting below, so `world` has to be declared before them.
    std::shared_ptr<Outlet> outlet = world.item<Outlet>(ItemTypes::outlet);
    BuildingSetting& setting = world.building().setting;
    std::unique_ptr<QWidget> window = test::dialogWindow();
    test::Answers answers;

    ItemViewSelectorDialog* open() {
        auto* dialog = new ItemViewSelectorDialog(
            outlet, world.app.app.displaySettings(), [this] { answers.heard(); },
            AppLocalizations(Language::English), test::darkColors());
        answers.dialog = openDialog(window.get(), dialog, test::darkColors());
        return dialog;
    }
    // The style stored for the outlet, under its id as text. A missing entry gives nullopt and not
    // 0, because 0 is a real style, the first one.
    std::optional<std::int64_t> storedStyle(const BuildingSetting& settings) const {
        const auto entry = settings.itemViews.find(std::to_string(outlet->id));
        if (entry == settings.itemViews.end()) return std::nullopt;
        return entry->second;
    }
};

TEST_F(ItemViewSelectorTest, AChoiceOrResetIsStoredForTheOutletThenTellsAndCloses) {
    // The cases below read the outlet's id, so a missing outlet ends the test here.
    ASSERT_NE(outlet, nullptr);
    const struct {
        const char* name;
        std::optional<ItemViews> style; // none: reset
        std::optional<std::int64_t> stored;
    } cases[] = {
        {"tv", ItemViews::tv, 7},
        {"the first style", ItemViews::chandelier1, 0},
        {"the last style", ItemViews::espresso, 9},
        {"reset", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The outlet starts with style 3, which none of the cases choose, so a choice must replace
        // it and a reset must remove it. Entry "77" stands for another item.
        setting.itemViews = {{std::to_string(outlet->id), 3}, {"77", 4}};
        // Emptied so that the single request expected below can only come from this case.
        world.app.server.waiting.clear();
        answers.closedFirst.clear();
        auto* dialog = open();
        // The cast gives both branches of the conditional a common button type; without it the two
        // pointer types might not match.
        QTest::mouseClick(c.style ? static_cast<QAbstractButton*>(dialog->cell(*c.style))
                                  : dialog->resetButton(),
                          Qt::LeftButton);

        // Read straight from the building's settings, and below from the store, so both copies
        // have to agree.
        EXPECT_EQ(storedStyle(setting), c.stored);
        EXPECT_EQ(setting.itemViews.at("77"), 4) << "another item keeps its style";
        // The receiver hears while the dialog still shows; the dialog then closes.
        EXPECT_EQ(answers.closedFirst, std::vector<bool>{false});
        EXPECT_FALSE(answers.dialog->isVisible());
        // Stored locally and sent to the server.
        const Json stored = parseJson(world.app.app.store().readString("Settings_10"));
        EXPECT_EQ(stored["itemViews"].contains(std::to_string(outlet->id)), c.stored.has_value());
        ASSERT_EQ(world.app.server.waiting.size(), 1u);
        EXPECT_EQ(world.app.server.waiting.front().endpoint, Urls::saveToApiStorage);
    }
}

TEST_F(ItemViewSelectorTest, ClosingTheFrameChangesNothing) {
    open();
    answers.dialog->reject();
    EXPECT_TRUE(setting.itemViews.empty());
    EXPECT_TRUE(answers.closedFirst.empty());
    EXPECT_TRUE(world.app.server.waiting.empty());
}

TEST_F(ItemViewSelectorTest, TenCellsTwiceAsWideAsHighInTwoColumnsInTheStylesOrder) {
    auto* dialog = open();
    // The cells get their places when the layout runs, so pending events are processed before any
    // geometry is read.
    QCoreApplication::processEvents();
    const auto& order = ItemViewSelectorDialog::itemViews();
    ASSERT_EQ(order.front(), ItemViews::chandelier1);
    ASSERT_EQ(order.back(), ItemViews::espresso);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(itemViewName(order[i]));
        const QRect cell = dialog->cell(order[i])->geometry();
        // Pixels are whole numbers, so an odd width cannot be exactly twice the height: 201 by 100
        // is still right.
        EXPECT_NEAR(cell.width(), 2 * cell.height(), 1);
        // i - i % 2 is the left cell of the pair: 4 for both 4 and 5.
        const QRect first = dialog->cell(order[i - i % 2])->geometry();
        EXPECT_EQ(cell.top(), first.top()) << "pairs share a row";
        // Compares with the cell above in the same column. The first two cells have none above
        // them.
        if (i >= 2) {
            EXPECT_GT(cell.top(), dialog->cell(order[i - 2])->geometry().top());
        }
    }
}

// --- The remote assignment

constexpr std::int64_t kIrItem = 21, kRfItem = 22, kOtherIrItem = 23;

// Fixture for the remote assignment. Its items are the constructor's argument, so derived fixtures
// can run with fewer senders, while the default gives an IR sender, an RF sender and a second IR
// sender with a plain key among them. The remote used is "TV", which sends through the IR sender
// in the kitchen but itself belongs to the hall.
class AssignRemoteTest : public ::testing::Test {
protected:
    // The default argument also makes this a default constructor, which GoogleTest needs to create
    // the fixture.
    explicit AssignRemoteTest(
        const Json& items = Json::array(
            {itemRecord(kIrItem, ItemTypes::universalIrRemote, kSelectorKitchen, "IR sender"),
             itemRecord(1, ItemTypes::key, kSelectorHall, "Hall key"),
             itemRecord(kRfItem, ItemTypes::universalRfRemote, kSelectorBedroom, "RF sender"),
             itemRecord(kOtherIrItem, ItemTypes::universalIrRemote, kSelectorStore, "Store IR")}))
        : world(items, fourRegions) {}

    // A remote of the IR sender in the hall, in a list loaded and confirmed by the server.
    std::shared_ptr<URRemote> loadedRemote(RemoteType type) {
        // This object only serves to write the stored JSON. The one the tests work with is read
        // back from the loaded list.
        URRemote remote(10, kIrItem, "TV", kSelectorHall);
        remote.type = type;
        world.app.app.store().writeString("Remotes_10", Json::array({remote.toJson()}).dump());
        // The version kept with the local list. The server's reply below has to be the same number
        // for the list to count as current.
        world.app.app.store().writeString("Remotes_10_version", "5");
        world.app.app.remoteLists().load(world.building());
        // Once the clock has moved on, one request is waiting. Answering it with 5, the stored
        // version, makes versionValid() true, and without that an assignment is refused.
        world.app.clock.advance(5000);
        EXPECT_EQ(world.app.server.waiting.size(), 1u);
        world.app.server.reply("5");
        EXPECT_TRUE(remotes().versionValid());
        // The list's own entry, so a test sees on it what an assignment does to the building's
        // remotes.
        return remotes().remoteList().at(0);
    }
    AssignRemoteToItemDialog* open(std::shared_ptr<URRemote> remote) {
        auto* dialog = new AssignRemoteToItemDialog(
            std::move(remote), world.building(), world.app.app.remoteLists(),
            world.app.app.snackbar(), [this] { answers.heard(); }, test::darkColors());
        answers.dialog = openDialog(window.get(), dialog, test::darkColors());
        return dialog;
    }
    BuildingRemotes& remotes() { return world.building().remotes; }
    // Names of the remotes that the region's tile would show. The region must exist, as the result
    // of the search is read without a check.
    std::vector<std::string> remotesInRegion(std::int64_t regionId) {
        std::vector<std::string> names;
        const auto region = world.building().findRegion(regionId);
        for (const auto& remote : RegionContents::forTile(world.building(), *region).remotes)
            names.push_back(remote->name);
        return names;
    }

    ItemWorld world;
    // Hooks into the snackbar of `world`, so it has to come after it.
    CapturedSnackbars snackbars{world.app.app.snackbar()};
    std::unique_ptr<QWidget> window = test::dialogWindow();
    test::Answers answers;
};

std::vector<QString> buttonTexts(const AssignRemoteToItemDialog& dialog) {
    return rowTexts(dialog.buttons());
}

TEST_F(AssignRemoteTest, CandidatesFollowTheRemoteTypeInBuildingOrder) {
    // IR takes the items 21 and 23, RF takes 22 and Both takes all three, in building order rather
    // than grouped by kind. The key is never offered.
    const struct {
        RemoteType type;
        std::vector<std::int64_t> ids;
        std::vector<QString> titles;
    } cases[] = {
        {RemoteType::IR, {kIrItem, kOtherIrItem}, {"IR sender", "Store IR"}},
        {RemoteType::RF, {kRfItem}, {"RF sender"}},
        {RemoteType::Both,
         {kIrItem, kRfItem, kOtherIrItem},
         {"IR sender", "RF sender", "Store IR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(remoteTypeName(c.type)));
        // This remote is in no list. That is enough here, because nothing is pressed and so
        // nothing is saved.
        auto remote = std::make_shared<URRemote>(10, kIrItem, "TV", kSelectorHall);
        remote->type = c.type;
        auto* dialog = open(remote);
        EXPECT_EQ(idsOf(dialog->getFilteredItems()), c.ids);
        EXPECT_EQ(buttonTexts(*dialog), c.titles);
        EXPECT_EQ(dialog->notFoundLabel(), nullptr);
        answers.dialog->reject();
    }
}

// Leaves a single IR sender, so that an RF remote finds nothing while the other types still do.
class AssignRemoteWithoutSendersTest : public AssignRemoteTest {
protected:
    AssignRemoteWithoutSendersTest()
        : AssignRemoteTest(Json::array(
              {itemRecord(kIrItem, ItemTypes::universalIrRemote, kSelectorKitchen, "IR sender")})) {
    }
};

TEST_F(AssignRemoteWithoutSendersTest, WithoutAFittingItemItSaysNoneOfThatKindWasFound) {
    // A remote of type Both is content with either kind, so the IR sender alone spares it the
    // not-found text.
    const struct {
        RemoteType type;
        std::optional<QString> notFound; // none: the IR sender is listed
    } cases[] = {
        {RemoteType::IR, std::nullopt},
        {RemoteType::RF, QStringLiteral("هیچ آیتم RF معتبری پیدا نشد")},
        {RemoteType::Both, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(remoteTypeName(c.type)));
        auto remote = std::make_shared<URRemote>(10, kIrItem, "TV", kSelectorHall);
        remote->type = c.type;
        auto* dialog = open(remote);
        if (c.notFound) {
            ASSERT_NE(dialog->notFoundLabel(), nullptr);
            EXPECT_EQ(dialog->notFoundLabel()->text(), *c.notFound);
            // The text replaces the list: with a label there are no buttons, and with buttons no
            // label.
            EXPECT_TRUE(dialog->buttons().empty());
        } else {
            EXPECT_EQ(dialog->notFoundLabel(), nullptr);
            EXPECT_EQ(buttonTexts(*dialog), std::vector<QString>{"IR sender"});
        }
        answers.dialog->reject();
    }
}

TEST(AssignRemoteTexts, TheNotFoundTextNamesIrOnlyForAnIrRemote) {
    URRemote remote;
    // The text depends on the remote's type alone, so it is checked without a dialog. Both shares
    // the wording of RF.
    for (const auto& [type, text] : {std::pair{RemoteType::IR, "هیچ آیتم IR معتبری پیدا نشد"},
                                     std::pair{RemoteType::RF, "هیچ آیتم RF معتبری پیدا نشد"},
                                     std::pair{RemoteType::Both, "هیچ آیتم RF معتبری پیدا نشد"}}) {
        remote.type = type;
        EXPECT_EQ(AssignRemoteToItemDialog::notFoundText(remote), QString::fromUtf8(text));
    }
}

// A building with a key and no sender of either kind, the one case in which a remote of type Both
// has nothing to choose from.
class AssignRemoteWithoutAnyItemTest : public AssignRemoteTest {
protected:
    AssignRemoteWithoutAnyItemTest()
        : AssignRemoteTest(
              Json::array({itemRecord(1, ItemTypes::key, kSelectorHall, "Hall key")})) {}
};

TEST_F(AssignRemoteWithoutAnyItemTest, ABothRemoteWithoutUniversalItemsNamesRf) {
    auto remote = std::make_shared<URRemote>(10, kIrItem, "TV", kSelectorHall);
    remote->type = RemoteType::Both;
    auto* dialog = open(remote);
    ASSERT_NE(dialog->notFoundLabel(), nullptr);
    EXPECT_EQ(dialog->notFoundLabel()->text(), QStringLiteral("هیچ آیتم RF معتبری پیدا نشد"));
}

TEST_F(AssignRemoteTest, PressingAnItemSavesTheRemoteThereClosesTellsAndConfirms) {
    const auto remote = loadedRemote(RemoteType::IR);
    // Makes sure of the start: the remote shows in the hall although its sender is in the kitchen,
    // so the move to the Store below is a real change.
    ASSERT_EQ(remotesInRegion(kSelectorHall), std::vector<std::string>{"TV"});
    auto* dialog = open(remote);
    QTest::mouseClick(dialog->buttons().at(1), Qt::LeftButton); // "Store IR"

    EXPECT_EQ(remote->itemId, kOtherIrItem);
    // The remote takes over the region of its new item, which here moves it from the hall to the
    // Store.
    EXPECT_EQ(remote->regionId, kSelectorStore);
    EXPECT_EQ(answers.closedFirst, std::vector<bool>{true});
    ASSERT_EQ(snackbars.shown.size(), 1u);
    EXPECT_EQ(snackbars.shown[0].second, AssignRemoteToItemDialog::kAssigned);
    EXPECT_EQ(snackbars.shown[0].first, "");
    // The whole list goes to the server with the remote changed in its place.
    ASSERT_EQ(world.app.server.waiting.size(), 1u);
    EXPECT_EQ(world.app.server.waiting.front().endpoint, Urls::uploadRemotes);
    // Still one entry: the remote was changed where it stood and not added a second time.
    ASSERT_EQ(remotes().remoteList().size(), 1u);
    EXPECT_EQ(remotes().remoteList()[0]->itemId, kOtherIrItem);
    // The remote had already changed before this reply, so the dialog does not wait for the upload
    // to finish. The tiles are then read with the upload accepted.
    world.app.server.replyUpload(true);

    // The remote now shows in the tile of the item's region only.
    EXPECT_EQ(remotesInRegion(kSelectorStore), std::vector<std::string>{"TV"});
    EXPECT_TRUE(remotesInRegion(kSelectorHall).empty());
}

TEST_F(AssignRemoteTest, WhileTheListCannotBeSavedTheRemoteStaysAndNoSuccessIsShown) {
    // Loaded, but the server never confirmed the list's version.
    world.app.app.store().writeString(
        "Remotes_10", Json::array({URRemote(10, kIrItem, "TV", kSelectorHall).toJson()}).dump());
    world.app.app.remoteLists().load(world.building());
    // Confirms the start of the test: with no answer from the server, the loaded list may be shown
    // but not saved.
    ASSERT_FALSE(remotes().versionValid());
    const auto remote = remotes().remoteList().at(0);
    // Drops whatever loading sent, so that a request found at the end could only come from the
    // assignment.
    world.app.server.waiting.clear();

    auto* dialog = open(remote);
    // Button 0 is the sender the remote already has, so the region is what tells: an assignment
    // would have changed it from the hall to the kitchen.
    QTest::mouseClick(dialog->buttons().at(0), Qt::LeftButton);

    EXPECT_EQ(remote->itemId, kIrItem);
    EXPECT_EQ(remote->regionId, kSelectorHall);
    // The dialog closes on a refusal too, but the callback stays silent and the snackbar carries
    // the bad news.
    EXPECT_FALSE(answers.dialog->isVisible());
    EXPECT_TRUE(answers.closedFirst.empty()) << "not assigned: nothing to tell";
    EXPECT_TRUE(world.app.server.waiting.empty());
    ASSERT_EQ(snackbars.shown.size(), 1u);
    EXPECT_EQ(snackbars.shown[0].second, AssignRemoteToItemDialog::kNotAssigned);
}

TEST_F(AssignRemoteTest, ClosingTheFrameAssignsNothing) {
    const auto remote = loadedRemote(RemoteType::IR);
    open(remote);
    QTest::keyClick(answers.dialog, Qt::Key_Escape);
    EXPECT_EQ(remote->itemId, kIrItem);
    EXPECT_TRUE(answers.closedFirst.empty());
    EXPECT_TRUE(snackbars.shown.empty());
    // loadedRemote() has had its one request answered, so nothing may be waiting unless closing
    // sent something.
    EXPECT_TRUE(world.app.server.waiting.empty());
}

TEST(Screenshots, ItemSelectors) {
    using test::ScreenshotGallery;
    // The RF sender has to stay the last item, because the final screenshot takes it away with
    // pop_back().
    ItemWorld world(Json::array({itemRecord(1, ItemTypes::key, kSelectorKitchen, "کلید آشپزخانه"),
                                 itemRecord(2, ItemTypes::key, kSelectorKitchen, "Kitchen key 2"),
                                 itemRecord(3, ItemTypes::input, kSelectorBedroom, "Bed input"),
                                 itemRecord(kIrItem, ItemTypes::universalIrRemote, kSelectorKitchen,
                                            "فرستنده مادون قرمز"),
                                 itemRecord(kOtherIrItem, ItemTypes::universalIrRemote,
                                            kSelectorStore, "Store IR sender"),
                                 itemRecord(kRfItem, ItemTypes::universalRfRemote, kSelectorHall,
                                            "RF sender")}),
                    [](Json& account) {
                        // The regions have to be written first; the next line then renames index
                        // 1, the kitchen, so that a Persian name is shown too.
                        fourRegions(account);
                        account["buildings"][0]["regions"][1]["name"] = "آشپزخانه";
                    });
    std::vector<std::shared_ptr<Item>> keys;
    for (const std::int64_t id : {1, 2, 3})
        keys.push_back(world.building().findItem(id));
    ScreenshotGallery::shootDialog(
        "itemselector", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            openDialog(window,
                       new ItemSelectorDialog(world.building(), QStringLiteral("Select Key"), {},
                                              keys, texts, test::darkColors()),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("Select Key"));
            test::expectShows(shown, QString::fromUtf8("کلید آشپزخانه"));
            test::expectShows(shown, QStringLiteral("Kitchen key 2"));
        });
    ScreenshotGallery::shootDialog(
        "itemselector-empty", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            // The first pair of empty braces is the callback and the second the list of
            // candidates, which brings up the text for nothing to select.
            openDialog(window,
                       new ItemSelectorDialog(world.building(), QStringLiteral("Select sensor"), {},
                                              {}, texts, test::darkColors()),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("Select sensor"));
            test::expectShows(shown, texts.noItemToSelect());
        });
    // The cells show the same for every outlet; none is tapped.
    const std::shared_ptr<Outlet> outlet;
    ScreenshotGallery::shootDialog(
        "itemviewselector", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            openDialog(window,
                       new ItemViewSelectorDialog(outlet, world.app.app.displaySettings(), {},
                                                  texts, test::darkColors()),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.selectItemIcon()));
            test::expectShows(shown, texts.reset());
        });
    ScreenshotGallery::shootDialog(
        "itemviewselector-end", {1280, 800}, [&](const AppLocalizations& texts, QWidget* window) {
            auto* dialog = new ItemViewSelectorDialog(outlet, world.app.app.displaySettings(), {},
                                                      texts, test::darkColors());
            openDialog(window, dialog, test::darkColors());
            // The scroll bar learns its range when the layout runs. Read earlier, its maximum
            // could still be 0 and the picture would show the top again.
            QCoreApplication::processEvents();
            QScrollBar* bar = dialog->findChild<QScrollArea*>()->verticalScrollBar();
            bar->setValue(bar->maximum());
        });
    // The order matters: Both needs the RF sender, and the RF round removes it from the shared
    // world for good.
    for (const auto& [name, type] : {std::pair{"assignremote", RemoteType::Both},
                                     std::pair{"assignremote-notfound", RemoteType::RF}}) {
        auto remote = std::make_shared<URRemote>(10, kIrItem, "TV", kSelectorHall);
        remote->type = type;
        if (type == RemoteType::RF) {
            // Works on a copy of the list and hands the shortened one back to the building.
            auto items = world.building().items();
            items.pop_back(); // the RF sender
            world.building().setItems(std::move(items));
        }
        ScreenshotGallery::shootDialog(
            name, {1280, 800},
            [&](const AppLocalizations&, QWidget* window) {
                openDialog(window,
                           new AssignRemoteToItemDialog(
                               remote, world.building(), world.app.app.remoteLists(),
                               world.app.app.snackbar(), {}, test::darkColors()),
                           test::darkColors());
            },
            // The senders that fit the remote, or why there is none.
            [rfOnly = type == RemoteType::RF](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts);
                // Without a sender, "RF" is looked for as the part of the not-found text that
                // names the missing kind. Otherwise all three senders must show, since the remote
                // is of type Both.
                const QStringList senders =
                    rfOnly ? QStringList{QStringLiteral("RF")}
                           : QStringList{QString::fromUtf8("فرستنده مادون قرمز"),
                                         QStringLiteral("Store IR sender"),
                                         QStringLiteral("RF sender")};
                for (const QString& sender : senders)
                    test::expectShows(shown, sender);
            });
    }
}

} // namespace
} // namespace halvoro
