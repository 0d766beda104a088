/*
 * Follows the options of a security panel in two directions: fillOptions reads them into the
 * panel's lists, and generateOptions writes the record meant for the board. The tests of the board
 * record put options into the panel's entry of the fixture records and build a RecordWorld from
 * them, because user codes can be read only with a member's mobile number. The reading test needs
 * no world and works on a bare panel.
 */
#include "core/model/User.h"
#include "core/model/item/Item.h"
#include "core/model/items/security/Security.h"
#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

const std::string kMemberMobile = test::ItemFixtureIds().memberMobile;

// Gives one user as the options hold it, with the code enciphered under the fixture member's
// number. "call" is fixed at 1, so a board record showing 0 comes from an entry built without this
// helper.
Json panelUser(std::int64_t userId, int isAdmin, const std::string& code) {
    return {{"user_id", userId},
            {"is_admin", isAdmin},
            {"call", 1},
            {"password", test::panelCodeFor(code, kMemberMobile)}};
}

// The world of every kind, its alarm panel carrying `options`.
std::string panelRecord(const Json& options) {
    Json items = test::itemRecordsOfEveryKind();
    // The fixture's records stand in the order of ItemTypes, so the enum value is the index of the
    // panel's record.
    items[static_cast<std::size_t>(ItemTypes::security)]["options"] = options;
    RecordWorld world(items);
    // An exception becomes the text "fails", so refusals and records fit in one table; a record's
    // text starts with a brace and cannot be mistaken for it.
    try {
        return world.item<Security>(ItemTypes::security)->generateOptions()->dump();
    } catch (const std::exception&) {
        return "fails";
    }
}

} // namespace

// The board record carries each user's code as the options and the member's number give it now,
// however often it was written before.
TEST(Security, TheBoardRecordCarriesEachCodeAsItIsNow) {
    Json items = test::itemRecordsOfEveryKind();
    items[static_cast<std::size_t>(ItemTypes::security)]["options"] =
        Json{{"users", Json::array({panelUser(1, 1, "1234")})}};
    RecordWorld world(items);
    const auto panel = world.item<Security>(ItemTypes::security);
    // Generates the whole record anew at each call, so two equal readings in a row show that
    // writing the code leaves the stored one readable.
    const auto writtenCode = [&panel] { return panel->generateOptions()->at("users")[0]["pass"]; };
    EXPECT_EQ(writtenCode(), "1234");
    EXPECT_EQ(writtenCode(), "1234");

    // No fillOptions follows this edit: the next record has to pick up the new code by itself.
    panel->options.edit()["users"][0]["password"] = test::panelCodeFor("5678", kMemberMobile);
    EXPECT_EQ(writtenCode(), "5678");

    // The code is deciphered with the member's number: under another one it no longer reads.
    for (const auto& member : world.building().users)
        if (member->id == 1) member->mobile = "09350000009";
    EXPECT_NE(writtenCode(), "5678");
}

TEST(Security, OptionListsAreReadUntilOneFails) {
    Security panel{Item()};
    // Entries 3 and 8 are put in beforehand so that a list left alone can be told from one that
    // was read.
    panel.users = {SecurityUser{.userId = 3}};
    panel.phoneNumbers = {SecurityNumber{.id = 8}};
    // The first user reads well and the second has a text id. The list still holds user 3 rather
    // than 4, so a partly read list does not replace the old one.
    panel.options = parseJson(R"({"sensors": [{"sensor_id": 12}],
        "users": [{"user_id": 4, "is_admin": 1}, {"user_id": "x", "is_admin": 0}],
        "contacts": [{"id": 9}]})");
    panel.fillOptions();
    ASSERT_EQ(panel.optionZones.size(), 1u);
    EXPECT_EQ(panel.optionZones[0].id, 12);
    EXPECT_EQ(panel.optionZones[0].status, 0) << "a missing status is 0";
    ASSERT_EQ(panel.users.size(), 1u);
    EXPECT_EQ(panel.users[0].userId, 3) << "a failing list stays as it was";
    EXPECT_EQ(panel.phoneNumbers[0].id, 8) << "reading stopped before the contacts";

    panel.options = parseJson(R"({"contacts": [{"id": 9, "mobile": "0935"}]})");
    panel.fillOptions();
    EXPECT_EQ(panel.optionZones.size(), 1u) << "a missing key keeps its list";
    EXPECT_EQ(panel.phoneNumbers[0].mobile, "0935");
}

TEST(Security, BoardRecordNeedsAnAdministratorWhoIsAMember) {
    const Json zones = parseJson(R"([{"sensor_id": 1008, "status": 1},
        {"sensor_id": 1001, "status": 0}, {"sensor_id": 5, "status": 1}])");
    struct Case {
        const char* name;
        Json users;
        const char* expected;
    };
    // The ports come from sensor and status: 1008 is active and gets 1008 - 1000 + 1 = 9, 1001 has
    // status 0 and gets 0, and 5 gets 0 although its status is 1. The first code also loses its
    // leading space and trailing backspace.
    const Case cases[] = {
        {"administrator", Json::array({panelUser(1, 1, " 1234\b")}),
         R"({"sensors": [{"id": 1008, "port": 9}, {"id": 1001, "port": 0}, {"id": 5, "port": 0}],
             "users": [{"id": 1, "mobile": "09120000001", "call": 1, "pass": "1234"}],
             "numbers": [], "admin": 1})"},
        {"no administrator", Json::array({panelUser(1, 0, "1234")}), "fails"},
        {"a user who is no member", Json::array({panelUser(1, 1, "1234"), panelUser(2, 0, "1")}),
         "fails"},
        {"a code that does not decipher",
         Json::array({Json{{"user_id", 1}, {"is_admin", 1}, {"password", "short"}}}),
         R"({"sensors": [{"id": 1008, "port": 9}, {"id": 1001, "port": 0}, {"id": 5, "port": 0}],
             "users": [{"id": 1, "mobile": "09120000001", "call": 0, "pass": null}],
             "numbers": [], "admin": 1})"},
    };
    for (const Case& c : cases) {
        // Parsing and dumping the literal removes its line breaks and spacing, which would
        // otherwise differ from the generated text.
        const std::string expected =
            c.expected[0] == '{' ? parseJson(c.expected).dump() : c.expected;
        EXPECT_EQ(panelRecord(Json{{"sensors", zones}, {"users", c.users}}), expected) << c.name;
    }
}
