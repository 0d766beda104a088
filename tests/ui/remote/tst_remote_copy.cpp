// Copying a remote to a universal remote item: a copy with an id and a name of its own in the
// receiving item's region, every code kept; a remote of an item that is gone is moved; the list
// offered holds the dialog's type only; a copy that cannot be stored says so.
#include "RemoteListWorld.h"
#include "core/model/remote/ACCode.h"
#include "ui/remote/IRCopyRemoteDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace halvoro {
namespace {

using test::RemoteListWorld;
using W = RemoteListWorld;

// An air conditioner of `itemId` from the IR database, with a learned code and a row of keys.
URRemote learnedAirConditioner(const std::string& id, std::int64_t itemId) {
    URRemote remote = W::remote(id, itemId, "Hall AC");
    remote.ac = true;
    remote.viewType = 9;
    remote.acButtons = {Json{{"name", "Power"}, {"data", "1,2,3"}}};
    remote.code =
        ACCode::fromJson(Json{{"power", Json::array({Json::array({6, 5}), Json::array({9, 8, 7})})},
                              {"temp", Json::array({Json::array({1, 2})})},
                              {"mode", 2}});
    remote.rows.push_back(URRow{});
    remote.rows[0].layouts.push_back(URLayout::fromType(URLayouts::Power));
    remote.rows[0].layouts[0].keys[0].data = {100, 200, 300};
    return remote;
}

struct CopyWorld : RemoteListWorld {
    // Opens the copy dialog of `type` for `item`.
    IRCopyRemoteDialog* open(std::int64_t item, RemoteType type) {
        openRemoteCopy(screens, building(), sender(item), type, &over.window);
        return top<IRCopyRemoteDialog>();
    }
    // Taps the tile of `remoteId` and names the copy `name`.
    void copy(IRCopyRemoteDialog& dialog, const std::string& remoteId, const QString& name) {
        QWidget* tile = nullptr;
        for (QWidget* candidate : dialog.grid()->tiles())
            if (candidate->property("remoteId").toString().toStdString() == remoteId)
                tile = candidate;
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton);
        auto* rename = top<RenameDialog>();
        ASSERT_NE(rename, nullptr);
        EXPECT_EQ(rename->header()->title()->text(), "Enter remote name");
        EXPECT_EQ(rename->field()->text(), "");
        rename->field()->setText(name);
        QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
    }
};

// The JSON of `remote` without what a copy changes.
Json withoutCopyChanges(const URRemote& remote) {
    Json json = remote.toJson();
    for (const char* key : {"id", "name", "itemId", "regionId"})
        json.erase(key);
    return json;
}

TEST(RemoteCopy, ACopyHasItsOwnIdAndNameOnTheReceivingItemAndASourceOfAGoneItemMoves) {
    const struct {
        const char* what;
        std::int64_t sourceItem;
        bool sourceStays;
    } cases[] = {
        {"another item's", W::kStoreIr, true},
        {"the same item's", W::kIrSender, true},
        {"a gone item's", W::kGoneItem, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CopyWorld world;
        const URRemote source = learnedAirConditioner("1000001", c.sourceItem);
        ASSERT_NO_FATAL_FAILURE(
            world.loadList({W::remote("1000000", W::kRfSender, "Gate"), source}));
        auto* dialog = world.open(W::kIrSender, RemoteType::IR);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NO_FATAL_FAILURE(world.copy(*dialog, "1000001", QStringLiteral("Den AC")));

        const auto list = world.remotes().remoteList();
        std::vector<std::string> ids;
        for (const auto& remote : list)
            ids.push_back(remote->id);
        const auto copied = list.back();
        EXPECT_EQ(ids, c.sourceStays ? (std::vector<std::string>{"1000000", "1000001", copied->id})
                                     : (std::vector<std::string>{"1000000", copied->id}));
        EXPECT_NE(copied->id, "1000001");
        EXPECT_EQ(copied->name, "Den AC");
        EXPECT_EQ(copied->itemId, W::kIrSender);
        EXPECT_EQ(copied->regionId, test::kSelectorKitchen);
        EXPECT_EQ(withoutCopyChanges(*copied), withoutCopyChanges(source))
            << "every field, row, key and code copied";
        if (c.sourceStays) {
            EXPECT_EQ(list[1]->toJson(), source.toJson()) << "the source unchanged";
        }
        // The whole list, the move included, goes to the server.
        ASSERT_EQ(world.server().waiting.size(), 1u);
        EXPECT_EQ(world.uploadedList().size(), list.size());
        EXPECT_TRUE(test::waitUntil([&] { return world.topRoute() == nullptr; }))
            << "the copy dialog closed";
    }
}

TEST(RemoteCopy, TheDialogOffersTheRemotesOfItsTypeOnly) {
    const struct {
        RemoteType type;
        std::vector<std::string> offered;
    } cases[] = {{RemoteType::IR, {"1000001", "1000003"}}, {RemoteType::RF, {"1000002"}}};
    for (const auto& c : cases) {
        CopyWorld world;
        ASSERT_NO_FATAL_FAILURE(
            world.loadList({W::remote("1000001", W::kIrSender, "TV"),
                            W::remote("1000002", W::kRfSender, "Gate", RemoteType::RF),
                            W::remote("1000003", W::kGoneItem, "Old")}));
        auto* dialog = world.open(W::kIrSender, c.type);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(W::tileIds(*dialog->grid()), c.offered);
        EXPECT_EQ(dialog->title(), "Select remote");
    }
}

TEST(RemoteCopy, ACopyThatCannotBeStoredSaysSoAndLeavesNothingLost) {
    const struct {
        const char* what;
        bool versionKnown;
        bool uploaded;
        std::size_t listed;
    } cases[] = {
        // The server refuses the upload: the copy stays in the list held.
        {"refused", true, true, 3},
        // The list's version is not known: nothing is stored, the source is not moved.
        {"version unknown", false, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CopyWorld world;
        ASSERT_NO_FATAL_FAILURE(world.loadList(
            {W::remote("1000001", W::kIrSender, "TV"), W::remote("1000002", W::kGoneItem, "Old")},
            5, c.versionKnown));
        auto* dialog = world.open(W::kStoreIr, RemoteType::IR);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NO_FATAL_FAILURE(world.copy(*dialog, "1000001", QStringLiteral("TV 2")));
        EXPECT_EQ(world.server().waiting.size(), c.uploaded ? 1u : 0u);
        if (c.uploaded) world.server().replyUpload(false);

        ASSERT_EQ(world.snackbars.shown.size(), 1u);
        EXPECT_EQ(world.snackbars.shown[0].second, RemoteListSync::kNotSaved);
        EXPECT_EQ(world.remotes().remoteList().size(), c.listed);
        EXPECT_EQ(world.remotes().remoteList().at(0)->name, "TV");
    }
}

} // namespace
} // namespace halvoro
