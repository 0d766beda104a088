/*
 * Checks the answers a board takes from its surroundings rather than its own record: catalogue
 * entries through context and the signed-in account, items and topic suffix through building. The
 * tests set both links by address, so what they point at has to live as long as the board is
 * asked. Without a building items() throws, while setDeviceType() falls back to "/Building".
 */
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Version.h"
#include "core/model/catalogue/VersionDefault.h"
#include "core/model/item/Item.h"
#include "core/model/items/curtain/Curtain.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "testkit/RecordSession.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(KnxDeviceQueriesTest, CatalogueEntriesOfTheSignedInAccount) {
    test::RecordSession session;
    KnxDevice board(1, "HBR-1");
    board.context = &session.context;
    board.versionId = 2;
    board.versionDefaultId = 3;
    EXPECT_EQ(board.getVersion(), nullptr) << "nobody signed in";
    EXPECT_EQ(board.hv(), "نامشخص");

    auto account = std::make_shared<User>();
    auto version = std::make_shared<Version>();
    version->id = 2;
    version->typeName = "HBR";
    auto variant = std::make_shared<VersionDefault>();
    variant->id = 3;
    // The null ahead of the match makes the lookup step over empty entries; a search that
    // dereferenced it would crash here.
    account->versions = {nullptr, version};
    account->versionDefaults = {variant};
    session.signIn(account);
    EXPECT_EQ(board.getVersion(), version.get());
    EXPECT_EQ(board.getVersionDefault(), variant.get());
    EXPECT_EQ(board.hv(), "HBR");
    board.versionId = 9;
    EXPECT_EQ(board.hv(), "نامشخص");
}

TEST(KnxDeviceQueriesTest, ItemsAreTheBuildingsItemsOnThisBoard) {
    KnxDevice board(5, "u");
    EXPECT_THROW(board.items(), std::logic_error);
    Building building;
    // Pairs are item id and board id: items 1 and 3 sit on board 5, so item 2 on board 6 must be
    // missing and the order of adding kept.
    for (auto [id, device] : {std::pair{1, 5}, {2, 6}, {3, 5}}) {
        auto item = std::make_shared<Item>();
        item->id = id;
        item->deviceId = device;
        building.addItem(item);
    }
    board.building = &building;
    const auto items = board.items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->id, 1);
    EXPECT_EQ(items[1]->id, 3);
}

TEST(KnxDeviceQueriesTest, TopicSuffixIsMusicForADependentBoardWithAPlayer) {
    Building building;
    Item onBoard;
    onBoard.deviceId = 5;
    building.setItems({std::make_shared<Curtain>(onBoard), std::make_shared<MusicPlayer>(onBoard)});
    struct Case {
        std::int64_t boardId;
        DeviceMode mode;
        const char* suffix;
    };
    // "/Music" needs a player on this very board together with Dependent or Independent mode.
    // Board 5 has a player, listed after a curtain, so looking at the first item is not enough;
    // board 6 has no items and gets "/Building" even when Dependent.
    for (const Case& c :
         {Case{5, DeviceMode::Dependent, "/Music"}, Case{5, DeviceMode::Independent, "/Music"},
          Case{5, DeviceMode::Building, "/Building"},
          Case{6, DeviceMode::Dependent, "/Building"}}) {
        KnxDevice board(c.boardId, "u");
        board.building = &building;
        board.deviceMode = c.mode;
        EXPECT_EQ(board.setDeviceType(), c.suffix) << c.boardId << " " << static_cast<int>(c.mode);
    }
    EXPECT_EQ(KnxDevice(5, "u").setDeviceType(), "/Building") << "not yet in a building";
}

} // namespace
} // namespace halvoro
