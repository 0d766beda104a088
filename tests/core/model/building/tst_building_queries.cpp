/*
 * Checks the questions that can be put to a building: its main board, status label and colour,
 * cipher, the handling of a server status entry, and its items by kind. The fixture in the middle
 * covers shared items, whose boards are fetched from the server: fillSharedDevices asks through a
 * function it is given, matches the answer to items through the sharing ids, and calls a second
 * function when it has finished, whether or not it got anything.
 */
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/model/building/SharedItemDevice.h"
#include "core/model/item/Item.h"
#include "core/model/item/ItemKind.h"
#include "core/model/items/gas/CoSensor.h"
#include "core/model/items/gas/LpgSensor.h"
#include "core/model/items/input/HvInput.h"
#include "core/model/items/key/HvKey.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/pirsensor/PirSensor.h"
#include "core/model/items/security/Security.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(BuildingQueriesTest, MainBoardIsTheFirstWithTheMainBoardId) {
    Building building;
    EXPECT_EQ(building.getDevice(), nullptr);
    // The null entry must be stepped over, and of the two boards with id 8 the first in the list,
    // "b", is taken. With deviceId 0 there is no main board, however many boards are listed.
    building.devices = {nullptr, std::make_shared<KnxDevice>(7, "a"),
                        std::make_shared<KnxDevice>(8, "b"), std::make_shared<KnxDevice>(8, "c")};
    building.deviceId = 8;
    ASSERT_NE(building.getDevice(), nullptr);
    EXPECT_EQ(building.getDevice()->uid, "b");
    building.deviceId = 0;
    EXPECT_EQ(building.getDevice(), nullptr);
}

TEST(BuildingQueriesTest, StatusLabelsAndColours) {
    struct Case {
        const char* status;
        const char* language;
        const char* label;
        Building::StatusColor color;
    };
    // A status that is neither "preparing" nor "active", the empty one included, gives a label of
    // one space and the red accent, so the label is never an empty text.
    const std::vector<Case> cases = {
        {"preparing", "en", "Preparing", Building::StatusColor::DeepPurple},
        {"preparing", "fa", "در حال آماده سازی", Building::StatusColor::DeepPurple},
        {"preparing", "ar", "تستعد", Building::StatusColor::DeepPurple},
        {"active", "en", "آماده", Building::StatusColor::Green},
        {"active", "ar", "آماده", Building::StatusColor::Green},
        {"blocked", "en", " ", Building::StatusColor::RedAccent},
        {"", "fa", " ", Building::StatusColor::RedAccent},
    };
    for (const Case& c : cases) {
        Building building;
        building.status = c.status;
        EXPECT_EQ(building.getStatusString(c.language), c.label) << c.status << c.language;
        EXPECT_EQ(building.getStatusColor(), c.color) << c.status;
    }
}

TEST(BuildingQueriesTest, CipherKeyComesFromTheId) {
    // Base64 of "12" is "MTI=", repeated to 32 characters and cut to 16.
    Building building("b", 12);
    EXPECT_EQ(building.cipher().key(), QByteArray("MTI=MTI=MTI=MTI="));
    EXPECT_EQ(building.cipher().key(), building.cipher().key());
    const std::string enciphered = building.cipher().encryptString("remotes");
    // A second building with the same id but another name can decipher the text, so the name plays
    // no part in the key. Only the first seven characters, the length of "remotes", are compared,
    // which leaves open whether anything follows them.
    EXPECT_EQ(Building("other", 12).cipher().decryptBase64(enciphered).substr(0, 7), "remotes");
    EXPECT_NE(Building("b", 13).cipher().key(), building.cipher().key());
}

// The building is at version 5. The same or an older version from the server asks for no
// synchronisation, and 6 does. The stored version stays 5 in all cases, since the call only
// reports that a newer record exists.
TEST(BuildingQueriesTest, ServerStatusEntry) {
    struct Case {
        const char* entry;
        bool resync;
        std::int64_t balance;
    };
    const std::vector<Case> cases = {
        {R"({"status": "active", "version": 5, "balance": 30})", false, 30},
        {R"({"status": "active", "version": 4})", false, 0},
        {R"({"status": "active", "version": 6, "balance": null})", true, 0},
    };
    for (const Case& c : cases) {
        Building building;
        building.version = 5;
        // Starts at a value no entry contains, so it shows that a missing or null balance sets it
        // to 0 and does not leave the old amount.
        building.balance = 99;
        EXPECT_EQ(building.updateFromServer(parseJson(c.entry)), c.resync) << c.entry;
        EXPECT_EQ(building.status, "active");
        EXPECT_EQ(building.balance, c.balance) << c.entry;
        EXPECT_EQ(building.version, 5) << "the synchronisation replaces the record";
    }
    // Unlike balance, both status and version are required: leaving out either one fails the read.
    Building building;
    EXPECT_THROW(building.updateFromServer(parseJson(R"({"version": 5})")), json::JsonReadError);
    EXPECT_THROW(building.updateFromServer(parseJson(R"({"status": "active"})")),
                 json::JsonReadError);
}

// A building sharing in three items, each answered differently by the server.
struct SharedDevicesFixture : ::testing::Test {
    std::shared_ptr<Building> building = std::make_shared<Building>("b", 10);
    int fetches = 0;
    int done = 0;
    // What the next fetch answers with; empty stands for a request that brought no reply.
    std::optional<QByteArray> reply;

    void SetUp() override {
        // Each sharing record has its own id, 71 to 73, and points to an item, 2001 to 2003. The
        // server's answers name the sharing id, so finding the item takes two steps.
        for (auto [sharingId, itemId] : {std::pair{71, 2001}, {72, 2002}, {73, 2003}}) {
            auto shared = std::make_shared<SharedItem>();
            shared->id = sharingId;
            shared->itemId = itemId;
            building->sharedItems.push_back(shared);
            auto item = std::make_shared<Item>();
            item->id = itemId;
            building->addItem(item);
        }
    }
    // Returns a fetch that counts the request and answers at once, inside the call, with the reply
    // set at that moment. The tests can therefore check the results directly after fill().
    Building::SharedDevicesFetch fetch() {
        return [this](std::int64_t buildingId, Building::SharedDevicesReply answer) {
            EXPECT_EQ(buildingId, 10);
            ++fetches;
            answer(reply);
        };
    }
    void fill() {
        building->fillSharedDevices(fetch(), [this] { ++done; });
    }
};

// For sharing 71 the building's board 5 wins over the item's board 6, although 6 is listed first.
// For 72 the building's board is null, so board 6 is used. For 73 board 9 is wanted but only 6 is
// sent, and the item goes without rather than taking another one. The entry 99 belongs to no
// sharing here and is passed over.
TEST_F(SharedDevicesFixture, BoardsComeFromTheBuildingOrTheItemDevice) {
    reply = QByteArray(R"({"sharedItems": [
        {"id": 71, "building_device_id": 5, "item_device_id": 6,
         "devices": [{"id": 6, "uid": "U6", "pk": "P6"}, {"id": 5, "uid": "U5", "pk": "P5"}]},
        {"id": 72, "building_device_id": null, "item_device_id": 6,
         "devices": [{"id": 6, "uid": "U6", "pk": "P6"}]},
        {"id": 73, "building_device_id": 9, "devices": [{"id": 6, "uid": "U6", "pk": "P6"}]},
        {"id": 99, "item_device_id": 6, "devices": [{"id": 6, "uid": "U6", "pk": "P6"}]}]})");
    fill();
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(done, 1);
    ASSERT_NE(building->items()[0]->sharedDevice, nullptr);
    EXPECT_EQ(building->items()[0]->sharedDevice->uid, "U5");
    EXPECT_EQ(building->items()[0]->sharedDevice->pk, "P5");
    ASSERT_NE(building->items()[1]->sharedDevice, nullptr);
    EXPECT_EQ(building->items()[1]->sharedDevice->id, 6);
    EXPECT_EQ(building->items()[2]->sharedDevice, nullptr) << "its board is not listed";

    fill();
    EXPECT_EQ(fetches, 1) << "once an item has its board, later calls do nothing";
    EXPECT_EQ(done, 2);
}

TEST_F(SharedDevicesFixture, FailuresEndQuietly) {
    // The three answers are no reply, text that is not JSON, and JSON without "sharedItems". None
    // may throw or leave a board behind, and each must still report that it is done, or a caller
    // waiting for the end would hang.
    for (const std::optional<QByteArray>& answer :
         {std::optional<QByteArray>(), std::optional<QByteArray>("not json"),
          std::optional<QByteArray>(R"({"msg": "ok"})")}) {
        reply = answer;
        fill();
    }
    // Since no item got a board, each call asks the server again; a failure does not block a later
    // attempt.
    EXPECT_EQ(fetches, 3);
    EXPECT_EQ(done, 3);
    for (const auto& item : building->items())
        EXPECT_EQ(item->sharedDevice, nullptr);
}

TEST_F(SharedDevicesFixture, NothingSharedAsksNothingAndADroppedBuildingIsLeftAlone) {
    Building::SharedDevicesReply pending;
    // Keeps the answer function instead of calling it, so the building can be destroyed while the
    // request is still open.
    building->fillSharedDevices(
        [&](std::int64_t, Building::SharedDevicesReply answer) { pending = std::move(answer); },
        [this] { ++done; });
    // This drops the last reference the test holds. The late answer must then neither use the
    // building nor skip the final call, so done still goes up by one.
    building.reset();
    pending(QByteArray(R"({"sharedItems": []})"));
    EXPECT_EQ(done, 1);

    // Without shared items there is nothing to ask for: no request is made, yet the final call
    // comes all the same.
    auto alone = std::make_shared<Building>();
    alone->fillSharedDevices(fetch(), [this] { ++done; });
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(done, 2);
}

} // namespace
} // namespace halvoro

namespace halvoro {
namespace {

// Reads the id through each pointer without a check, so it needs a list free of nulls. The queries
// below have to leave out the null entry of the building for this to work.
std::vector<std::int64_t> idsOf(const auto& items) {
    std::vector<std::int64_t> ids;
    for (const auto& item : items)
        ids.push_back(item->id);
    return ids;
}

// An item made by its kind's maker, as the factory makes it; a generic item without one.
std::shared_ptr<Item> typed(std::shared_ptr<Item> (*maker)(ItemRecord), std::int64_t id) {
    ItemRecord record;
    record.id = id;
    return maker ? maker(std::move(record)) : std::make_shared<Item>(std::move(record));
}

TEST(BuildingQueriesTest, ItemsOfOneKindInItemOrder) {
    using namespace item_makers;
    Building building;
    // The kinds are mixed so that order and selection both show. The null entry and the generic
    // item 6 must appear in no result.
    building.setItems({typed(input, 1), typed(pirSensor, 2), nullptr, typed(key, 3),
                       typed(input, 4), typed(coSensor, 5), typed(nullptr, 6), typed(lpgSensor, 7),
                       typed(musicPlayer, 8), typed(security, 9), typed(security, 10)});
    EXPECT_EQ(idsOf(building.getSensors()), (std::vector<std::int64_t>{2}));
    // With true the inputs 1 and 4 are included, and they stand around sensor 2 in the order of
    // the building's items instead of being added at the end. getKeys(true) merges the same inputs
    // with key 3.
    EXPECT_EQ(idsOf(building.getSensors(true)), (std::vector<std::int64_t>{1, 2, 4}));
    EXPECT_EQ(idsOf(building.getKeys()), (std::vector<std::int64_t>{3}));
    EXPECT_EQ(idsOf(building.getKeys(true)), (std::vector<std::int64_t>{1, 3, 4}));
    EXPECT_EQ(idsOf(building.getInputs()), (std::vector<std::int64_t>{1, 4}));
    // Both gas sensor kinds, 5 and 7, come back in one list, while neither is among the results of
    // getSensors, with or without the inputs.
    EXPECT_EQ(idsOf(building.getGasSensors()), (std::vector<std::int64_t>{5, 7}));
    EXPECT_EQ(idsOf(building.getMusicPlayers()), (std::vector<std::int64_t>{8}));
    EXPECT_EQ(idsOf(building.getSecurities()), (std::vector<std::int64_t>{9, 10}));
}

} // namespace
} // namespace halvoro
