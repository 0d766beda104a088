/*
 * Checks the dialog that assigns a remote to one of the building's universal IR or RF items: which
 * items it offers, what it says when none fits, and what a press changes in the remote, the list,
 * the snackbar and the requests to the server. A press can save only once the building's remote
 * list is loaded and its version confirmed, so tests of a successful press go through
 * `loadedRemote` before `open`. `open` returns the dialog's content and leaves the frame around it
 * in `answers.dialog`, which is what gets closed or checked for visibility.
 */
#include "../toolkit/DialogWindow.h"
#include "core/model/building/Building.h"
#include "core/model/building/RegionContents.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/model/store/StorageManager.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/ItemWorld.h"
#include "ui/building/AssignRemoteToItemDialog.h"
#include "ui/uikit/ItemsInRegions.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace halvoro {
namespace {

using test::fourRegions;
using test::itemRecord;
using test::ItemWorld;
using test::kSelectorBedroom;
using test::kSelectorHall;
using test::kSelectorKitchen;
using test::kSelectorStore;
using test::rowTexts;

// Keeps the order of the items, so comparing the result checks their order as well as which ones
// are there.
std::vector<std::int64_t> idsOf(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::int64_t> ids;
    for (const auto& item : items)
        ids.push_back(item->id);
    return ids;
}

constexpr std::int64_t kIrItem = 21, kRfItem = 22, kOtherIrItem = 23;

// The building has two IR senders, one RF sender and a key that fits no remote. Derived fixtures
// pass other items to reach the cases where nothing fits.
class AssignRemoteTest : public ::testing::Test {
protected:
    explicit AssignRemoteTest(
        const Json& items = Json::array(
            {itemRecord(kIrItem, ItemTypes::universalIrRemote, kSelectorKitchen, "IR sender"),
             itemRecord(1, ItemTypes::key, kSelectorHall, "Hall key"),
             itemRecord(kRfItem, ItemTypes::universalRfRemote, kSelectorBedroom, "RF sender"),
             itemRecord(kOtherIrItem, ItemTypes::universalIrRemote, kSelectorStore, "Store IR")}))
        : world(items, fourRegions) {}

    // A remote of the IR sender in the hall, in a list loaded and confirmed by the server.
    std::shared_ptr<URRemote> loadedRemote(RemoteType type) {
        // The remote hangs on item 21, which is in the kitchen, but has the hall as its own
        // region. The two are separate fields, so a test can see each of them change.
        URRemote remote(10, kIrItem, "TV", kSelectorHall);
        remote.type = type;
        // The list and its version have to be in the store before `load` reads them. The server is
        // then asked for its version once the clock has moved on, and the reply "5" equals the
        // stored "5", which makes the list valid and so open to saving.
        world.app.app.store().writeString("Remotes_10", Json::array({remote.toJson()}).dump());
        world.app.app.store().writeString("Remotes_10_version", "5");
        world.app.app.remoteLists().load(world.building());
        world.app.clock.advance(5000);
        // `ASSERT_EQ` would not compile here: it returns without a value, and this function
        // returns a remote.
        EXPECT_EQ(world.app.server.waiting.size(), 1u);
        world.app.server.reply("5");
        EXPECT_TRUE(remotes().versionValid());
        // This is the list's own object, not the local one that served for its JSON, so a change
        // made through the dialog shows in the list too.
        return remotes().remoteList().at(0);
    }
    AssignRemoteToItemDialog* open(std::shared_ptr<URRemote> remote) {
        auto* dialog = new AssignRemoteToItemDialog(
            std::move(remote), world.building(), world.app.app.remoteLists(),
            world.app.app.snackbar(), [this] { answers.heard(); }, test::darkColors());
        // Set after the dialog is built but before any press, so the frame is known by the time
        // the callback runs.
        answers.dialog = openDialog(window.get(), dialog, test::darkColors());
        return dialog;
    }
    BuildingRemotes& remotes() { return world.building().remotes; }
    // Names the remotes a region's tile would show. The region must exist, as the result of
    // `findRegion` is used without a check.
    std::vector<std::string> remotesInRegion(std::int64_t regionId) {
        std::vector<std::string> names;
        const auto region = world.building().findRegion(regionId);
        for (const auto& remote : RegionContents::forTile(world.building(), *region).remotes)
            names.push_back(remote->name);
        return names;
    }

    ItemWorld world;
    // Bound to the snackbar of `world`, so it has to be declared after it.
    CapturedSnackbars snackbars{world.app.app.snackbar()};
    std::unique_ptr<QWidget> window = test::dialogWindow();
    test::Answers answers;
};

std::vector<QString> buttonTexts(const AssignRemoteToItemDialog& dialog) {
    return rowTexts(dialog.buttons());
}

// A remote of type Both gets 21, 22, 23 as the records stand in the building, not the IR senders
// first. The key, id 1, is in none of the lists.
TEST_F(AssignRemoteTest, CandidatesFollowTheRemoteTypeInBuildingOrder) {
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
        auto remote = std::make_shared<URRemote>(10, kIrItem, "TV", kSelectorHall);
        remote->type = c.type;
        auto* dialog = open(remote);
        EXPECT_EQ(idsOf(dialog->getFilteredItems()), c.ids);
        EXPECT_EQ(buttonTexts(*dialog), c.titles);
        EXPECT_EQ(dialog->notFoundLabel(), nullptr);
        // `answers` holds one frame at a time and the next `open` overwrites it, so this one is
        // closed first.
        answers.dialog->reject();
    }
}

// With a single IR sender, the RF remote is the one type that finds nothing; IR and Both still
// list it.
class AssignRemoteWithoutSendersTest : public AssignRemoteTest {
protected:
    AssignRemoteWithoutSendersTest()
        : AssignRemoteTest(Json::array(
              {itemRecord(kIrItem, ItemTypes::universalIrRemote, kSelectorKitchen, "IR sender")})) {
    }
};

TEST_F(AssignRemoteWithoutSendersTest, WithoutAFittingItemItSaysNoneOfThatKindWasFound) {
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
            // The label and the buttons exclude each other: the label is null while a sender is
            // listed. The next line uses the pointer, so a null has to end the test here.
            ASSERT_NE(dialog->notFoundLabel(), nullptr);
            EXPECT_EQ(dialog->notFoundLabel()->text(), *c.notFound);
            EXPECT_TRUE(dialog->buttons().empty());
        } else {
            EXPECT_EQ(dialog->notFoundLabel(), nullptr);
            EXPECT_EQ(buttonTexts(*dialog), std::vector<QString>{"IR sender"});
        }
        answers.dialog->reject();
    }
}

// The text depends on the remote's type alone, so neither a building nor a dialog is needed.
TEST(AssignRemoteTexts, TheNotFoundTextNamesIrOnlyForAnIrRemote) {
    URRemote remote;
    for (const auto& [type, text] : {std::pair{RemoteType::IR, "هیچ آیتم IR معتبری پیدا نشد"},
                                     std::pair{RemoteType::RF, "هیچ آیتم RF معتبری پیدا نشد"},
                                     std::pair{RemoteType::Both, "هیچ آیتم RF معتبری پیدا نشد"}}) {
        remote.type = type;
        EXPECT_EQ(AssignRemoteToItemDialog::notFoundText(remote), QString::fromUtf8(text));
    }
}

// A key alone leaves even a Both remote without a candidate, which the fixture with one IR sender
// cannot do.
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
    // An IR remote is offered items 21 and 23, so the second button is the sender in the store.
    const auto remote = loadedRemote(RemoteType::IR);
    ASSERT_EQ(remotesInRegion(kSelectorHall), std::vector<std::string>{"TV"});
    auto* dialog = open(remote);
    QTest::mouseClick(dialog->buttons().at(1), Qt::LeftButton); // "Store IR"

    EXPECT_EQ(remote->itemId, kOtherIrItem);
    // The remote takes over the region of its new item: it goes from the hall to the store, though
    // its old item was in the kitchen.
    EXPECT_EQ(remote->regionId, kSelectorStore);
    // One entry means the callback ran once, and `true` that the frame was already closed by then.
    EXPECT_EQ(answers.closedFirst, std::vector<bool>{true});
    // The success message is out while the upload still waits for its reply, which comes further
    // down. It tells that the list was handed over, not that the server accepted it.
    ASSERT_EQ(snackbars.shown.size(), 1u);
    EXPECT_EQ(snackbars.shown[0].second, AssignRemoteToItemDialog::kAssigned);
    EXPECT_EQ(snackbars.shown[0].first, "");
    // The whole list goes to the server with the remote changed in its place.
    ASSERT_EQ(world.app.server.waiting.size(), 1u);
    EXPECT_EQ(world.app.server.waiting.front().endpoint, Urls::uploadRemotes);
    ASSERT_EQ(remotes().remoteList().size(), 1u);
    EXPECT_EQ(remotes().remoteList()[0]->itemId, kOtherIrItem);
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
    ASSERT_FALSE(remotes().versionValid());
    const auto remote = remotes().remoteList().at(0);
    // Drops whatever loading has queued, so that the empty queue checked below speaks of the press
    // alone.
    world.app.server.waiting.clear();

    auto* dialog = open(remote);
    QTest::mouseClick(dialog->buttons().at(0), Qt::LeftButton);

    EXPECT_EQ(remote->itemId, kIrItem);
    // No sender is in the hall, so the region would give away an assignment even to item 21, where
    // the item id stays the same.
    EXPECT_EQ(remote->regionId, kSelectorHall);
    // The frame closes on a refused press as well; the snackbar is what tells the two outcomes
    // apart.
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
    // The version request was answered in `loadedRemote`, so anything waiting here would come from
    // closing the frame.
    EXPECT_TRUE(world.app.server.waiting.empty());
}

TEST(Screenshots, AssignRemote) {
    using test::ScreenshotGallery;
    // The RF sender is the last record because the second picture removes it with `pop_back`.
    ItemWorld world(Json::array({itemRecord(kIrItem, ItemTypes::universalIrRemote, kSelectorKitchen,
                                            "فرستنده مادون قرمز"),
                                 itemRecord(kOtherIrItem, ItemTypes::universalIrRemote,
                                            kSelectorStore, "Store IR sender"),
                                 itemRecord(kRfItem, ItemTypes::universalRfRemote, kSelectorHall,
                                            "RF sender")}),
                    fourRegions);
    // Both rounds share one building, and the second takes the RF sender out of it. In the other
    // order the picture for Both would lack that sender.
    for (const auto& [name, type] : {std::pair{"assignremote", RemoteType::Both},
                                     std::pair{"assignremote-notfound", RemoteType::RF}}) {
        auto remote = std::make_shared<URRemote>(10, kIrItem, "TV", kSelectorHall);
        remote->type = type;
        if (type == RemoteType::RF) {
            // `auto` makes a copy of the list, so the building changes only when `setItems` hands
            // the shortened one back.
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
                // Without an RF sender there is no button to look for, so the picture is checked
                // for "RF", which the not-found text contains.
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
