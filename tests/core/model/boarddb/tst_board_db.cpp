/*
 * Checks the JSON database BoardDb writes for a board and how such a database is read back.
 * RecordWorld turns item records and an optional change to the account into a user with a
 * building; text() starts the items and writes one board's database, and build() parses that text
 * for tests that look at single fields. The main board also lists items of other boards, another
 * board only its own. A database that cannot be written shows up as BoardDbError.
 */
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/boarddb/BoardDb.h"
#include "core/model/catalogue/ItemType.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/BuildPaths.h"
#include "testkit/ReadBack.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace halvoro;
using test::RecordWorld;

namespace {

// Parsing and dumping strips the file's layout but keeps its key order, so the fixture can be
// indented for reading and still be compared as text.
std::string goldenFile(const char* name) {
    std::ifstream file(test::sourceRoot().toStdString() + "/tests/core/model/boarddb/fixtures/" +
                       name);
    std::stringstream text;
    text << file.rdbuf();
    return parseJson(text.str()).dump();
}

// The fixture's record of `kind`, changed by `changes`.
Json record(ItemTypes kind, const Json& changes = Json::object()) {
    // Records stand at the index of their kind's numeric value. update() replaces top-level keys
    // whole, so a change to options drops the fixture's options instead of merging into them.
    Json out = test::itemRecordsOfEveryKind()[static_cast<std::size_t>(kind)];
    out.update(changes);
    return out;
}

std::string text(RecordWorld& world, KnxDevice& board) {
    world.user().initItems(); // as at sign-in: a panel learns its kind from its board
    return BoardDb::textOfBoard(world.building(), board);
}

Json build(RecordWorld& world, KnxDevice& board) {
    return parseJson(text(world, board));
}

// The fixture account: board 100 is the main board (version 40), board 101 a Combo panel
// product (version 41).
void twoBoardAccount(Json& account) {
    Json& building = account["buildings"][0];
    building["version"] = 4;
    building["users_version"] = 7;
    building["devices"][0]["dv"] = 5;
    building["devices"][0]["pk"] = "main-board-key";
    building["devices"][1]["dv"] = 2;
    building["users"] = parseJson(R"([{"id": 1, "mobile": "09120000001", "isAdmin": true},
        {"id": 2, "mobile": "09350000003", "role": "guest", "guestDeviceUserId": 20}])");
    // The shared light belongs to building 20 and board 500, neither of them this building's own;
    // only its destination, region 11, is.
    building["sharedItems"] = parseJson(R"([{"id": 1, "item_id": 3000, "building_id": 20,
        "dest_region_id": 11, "item_type_id": 2, "device_id": 500, "item_on": 4,
        "name": "Neighbour light"}])");
    account["employees"] = parseJson(R"([{"building_id": 10, "employee_id": 30, "active": 1}])");
}

} // namespace

TEST(BoardDb, TwoBoardBuildingWithAnItemOfEveryKind) {
    Json items = test::itemRecordsOfEveryKind();
    items[static_cast<std::size_t>(ItemTypes::swLight)]["log"] = 1;
    // Two items move to board 101, so that the second board has entries of its own to write.
    items[static_cast<std::size_t>(ItemTypes::outlet)]["device_id"] = 101;
    items[static_cast<std::size_t>(ItemTypes::fireDetector)]["device_id"] = 101;
    RecordWorld world(items, twoBoardAccount);

    // Byte for byte: the text written is the file's, as the library writes it.
    EXPECT_EQ(text(world, world.mainBoard()), goldenFile("main_board.json"));
    EXPECT_EQ(text(world, world.otherBoard()), goldenFile("other_board.json"));
}

TEST(BoardDb, ItemEntriesFollowTheTargetBoard) {
    struct Case {
        const char* name;
        Json items;
        std::function<void(Json& account)> adjust;
        bool mainBoard;
        const char* expected; // "items" and "regions"
    };
    // Builds a change that sets the main board's version_id. The inner lambda copies the number,
    // since it runs after this call has returned.
    const auto mainVersion = [](std::int64_t versionId) {
        return [versionId](Json& account) {
            account["buildings"][0]["devices"][0]["version_id"] = versionId;
        };
    };
    // Board 7 is not in the account. The light is still listed with dId 7: below version 10 its
    // add is null because there is no board to take an address from, and from version 10 the add
    // key is gone from known boards' items too.
    const Json lightOnNoBoard = record(ItemTypes::swLight, {{"id", 2000}, {"device_id", 7}});
    // The version pair sits on the boundary: 9 writes add, 10 does not. The panel case puts a
    // touch panel on the Combo board 101, and the main board's database then gains the region and
    // a name per item, even for the light on board 100. In the half-written case device 100 is
    // found and 999 is not, so the failure comes after one device has been handled, and nothing of
    // it may stay in the entry.
    const Case cases[] = {
        {"main board below version 10 gets addresses, null for an unknown board",
         Json::array({record(ItemTypes::swLight), lightOnNoBoard}), mainVersion(9), true,
         R"({"items": [{"id": 1001, "r": 11, "dt": 1, "ot": 101, "add": 4353, "on": 2,
                        "dId": 100},
                       {"id": 2000, "r": 11, "dt": 1, "ot": 101, "add": null, "on": 2,
                        "dId": 7}], "regions": []})"},
        {"main board from version 10 gets none",
         Json::array({record(ItemTypes::swLight), lightOnNoBoard}), mainVersion(10), true,
         R"({"items": [{"id": 1001, "r": 11, "dt": 1, "ot": 101, "on": 2, "dId": 100},
                       {"id": 2000, "r": 11, "dt": 1, "ot": 101, "on": 2, "dId": 7}],
             "regions": []})"},
        {"a Combo panel brings regions and every name",
         Json::array({record(ItemTypes::swLight),
                      record(ItemTypes::touchPanel, {{"device_id", 101}, {"options", nullptr}})}),
         {},
         true,
         R"({"items": [{"id": 1001, "r": 11, "dt": 1, "ot": 101, "on": 2, "dId": 100,
                        "name": "swLight item"},
                       {"id": 1036, "r": 11, "dt": 36, "ot": 136, "on": 37, "dId": 101,
                        "name": "touchPanel item"}],
             "regions": [{"id": 11, "name": "Hall"}]})"},
        {"another board without items of its own",
         Json::array({record(ItemTypes::swLight)}),
         {},
         false,
         R"({"items": [], "regions": []})"},
        {"options that fail leave the entry without them",
         Json::array({record(ItemTypes::door, {{"options", nullptr}})}),
         {},
         true,
         R"({"items": [{"id": 1021, "r": 11, "dt": 21, "ot": 121, "on": 22, "dId": 100}],
             "regions": []})"},
        {"options that fail half written leave the entry without them",
         Json::array({record(ItemTypes::hubSwitch,
                             {{"options", parseJson(R"({"devices": [{"device_id": 100},
                                                                   {"device_id": 999}]})")}})}),
         {},
         true,
         R"({"items": [{"id": 1026, "r": 11, "dt": 26, "ot": 126, "on": 27, "dId": 100}],
             "regions": []})"},
    };
    for (const Case& c : cases) {
        // An empty adjust leaves the fixture account as it is; each case gets a world of its own,
        // so no change carries over.
        RecordWorld world(c.items, c.adjust);
        const Json db = build(world, c.mainBoard ? world.mainBoard() : world.otherBoard());
        // Comparing dumps makes key order count, so items must be put before regions here, as in
        // the expected text.
        EXPECT_EQ((Json{{"items", db["items"]}, {"regions", db["regions"]}}).dump(),
                  parseJson(c.expected).dump())
            << c.name;
    }
}

TEST(BoardDb, AnItemWithoutCatalogueKindIsLeftOutOfTheMainBoardOnly) {
    RecordWorld world(Json::array({record(ItemTypes::swLight, {{"device_id", 101}}),
                                   record(ItemTypes::dimLight, {{"device_id", 101}})}));
    auto& kinds = world.user().itemTypes;
    // The swLight item is of the kind with dt 1. Both lights sit on board 101: the main board
    // skips 1001 and keeps 1002, while board 101's own database throws rather than leave out one
    // of its items.
    std::erase_if(kinds, [](const auto& kind) { return kind->dt == 1; });

    const Json main = build(world, world.mainBoard());
    ASSERT_EQ(main["items"].size(), 1u);
    EXPECT_EQ(main["items"][0]["id"], 1002);
    EXPECT_THROW(build(world, world.otherBoard()), BoardDbError);
}

TEST(BoardDb, ABuildingWithoutMainBoardHasNoDatabase) {
    // The building's device_id names its main board; 5 matches neither 100 nor 101, so neither
    // board gets a database.
    RecordWorld world(Json::array(),
                      [](Json& account) { account["buildings"][0]["device_id"] = 5; });
    EXPECT_THROW(build(world, world.mainBoard()), BoardDbError);
    EXPECT_THROW(build(world, world.otherBoard()), BoardDbError);
}

TEST(BoardDb, ReadsWhatTheWriterAndThePackageBuilderHandIt) {
    // Null entries in items and devices are read as null and keep their place; a missing add reads
    // back as null, as in the shared item.
    const char* written = R"({"id": 10, "dv": 5, "bv": 4, "uid": "U", "defaultDB": false,
        "regions": [{"id": 11, "name": "Hall"}],
        "items": [{"id": 1, "r": 11, "dt": 1, "ot": 101, "add": 4353, "on": 2, "log": 1,
                   "dId": 100, "name": "Lamp", "options": {"min_br": 10}}, null],
        "sharedItems": [{"id": 2, "r": 11, "dt": 1, "ot": 101, "on": 4,
                         "shd": {"uid": "", "pk": "", "id": 0}, "dId": 0}],
        "users": {"emp_list": null, "numbers": [{"id": 1, "number": "0912"}], "uv": 7,
                  "admin": 1, "emp": 0, "building_id": 10},
        "devices": [{"id": 100, "uid": "U", "pk": "K", "dv": 5, "add": 4353, "v": 40}, null]})";
    // Entries read back carry no options, no source board and no version id.
    const char* writtenRead = R"({"id": 10, "dv": 5, "bv": 4, "uid": "U", "defaultDB": false,
        "regions": [{"id": 11, "name": "Hall"}],
        "items": [{"id": 1, "r": 11, "dt": 1, "ot": 101, "add": 4353, "on": 2, "log": 1,
                   "dId": 100, "name": "Lamp"}, null],
        "sharedItems": [{"id": 2, "r": 11, "dt": 1, "ot": 101, "add": null, "on": 4, "dId": 0}],
        "users": {"emp_list": null, "numbers": [{"id": 1, "number": "0912"}], "uv": 7,
                  "admin": 1, "emp": 0, "building_id": 10},
        "devices": [{"id": 100, "uid": "U", "pk": "K", "dv": 5, "add": 4353, "v": 40}, null]})";
    // The package builder spells some keys differently: reg for r, address for add and version_id
    // for v. The reader takes both spellings, and absent lists such as regions come back as null
    // instead of empty.
    const char* package = R"({"id": 0, "dv": 1, "bv": 1, "defaultDB": true, "uid": "U",
        "users": {"numbers": [], "uv": 0, "admin": 0, "emp": 0, "building_id": 0},
        "devices": [{"id": 1, "uid": "U", "pk": "", "dv": 1, "address": 4353,
                     "version_id": 12}],
        "items": [{"id": 5, "reg": 3, "dt": 2, "ot": 102, "on": 1, "dId": 1}]})";
    const char* packageRead = R"({"id": 0, "dv": 1, "bv": 1, "uid": "U", "defaultDB": true,
        "regions": null,
        "items": [{"id": 5, "r": 3, "dt": 2, "ot": 102, "add": null, "on": 1, "dId": 1}],
        "sharedItems": null,
        "users": {"emp_list": null, "numbers": [], "uv": 0, "admin": 0, "emp": 0,
                  "building_id": 0},
        "devices": [{"id": 1, "uid": "U", "pk": "", "dv": 1, "add": 4353, "v": 12}]})";
    // The word throws stands for a failed read. A value of the wrong type fails, as does a device
    // with only id and add, whereas an empty object reads as -1 for the numbers, an empty uid and
    // null for the parts.
    const std::pair<const char*, const char*> cases[] = {
        {written, writtenRead},
        {package, packageRead},
        {"{}", R"({"id": -1, "dv": -1, "bv": -1, "uid": "", "defaultDB": false, "regions": null,
                   "items": null, "sharedItems": null, "users": null, "devices": null})"},
        {R"({"id": "10"})", "throws"},
        {R"({"defaultDB": 1})", "throws"},
        {R"({"items": {}})", "throws"},
        {R"({"items": [{"r": "1"}]})", "throws"},
        {R"({"items": [{"add": "x"}]})", "throws"},
        {R"({"regions": [{"name": 1}]})", "throws"},
        {R"({"users": []})", "throws"},
        {R"({"devices": [{"id": 1, "add": 1}]})", "throws"},
    };
    for (const auto& [body, expected] : cases) {
        const std::string wanted =
            std::string(expected) == "throws" ? "throws" : parseJson(expected).dump();
        EXPECT_EQ(readBack<BoardDb>(body), wanted) << body;
    }
}
