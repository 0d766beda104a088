/*
 * Checks the account record from end to end: reading it with its buildings, items, regions and
 * devices, and writing it as a JSON document or directly as text. Reading also prepares the
 * buildings for the account by working out who administers them, which regions are allowed and
 * which building each device belongs to. Most tests start from one shared fixture, change a part
 * of it and read it again. Others use a TestApp, because a touch panel, a failed read or an
 * unreadable token involves the session that is signed in.
 */
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/JsonTextWriter.h"
#include "testkit/ModelFixtures.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

#include <set>
#include <typeindex>

namespace halvoro {
namespace {

// Returns one flag per region in the building's own order, so the expected lists below go by
// position, not by region id.
std::vector<bool> allowedFlags(const Building& building) {
    std::vector<bool> flags;
    for (const auto& region : building.regions)
        flags.push_back(region->allowed);
    return flags;
}

TEST(UserRecordTest, FixtureReadsWritesAndReadsBackTheSameRecord) {
    const auto user = User::fromJson(test::userFixture());
    ASSERT_EQ(user->buildings.size(), 2u);
    const Json written = user->toJson();
    const auto again = User::fromJson(written);
    // The second written form is compared with the first and not with the fixture, because some
    // keys are read but never written and others are written but not read.
    EXPECT_EQ(again->toJson(), written);
    // The list fixes the order of the keys as well as their names.
    EXPECT_EQ(test::keysOf(written), (std::vector<std::string>{"token",
                                                               "crmToken",
                                                               "name",
                                                               "username",
                                                               "mobile",
                                                               "email",
                                                               "password",
                                                               "role",
                                                               "id",
                                                               "crmId",
                                                               "building_user_id",
                                                               "guestDeviceUserId",
                                                               "buildings",
                                                               "cameraTypes",
                                                               "itemTypes",
                                                               "touchKeyTypes",
                                                               "versions",
                                                               "employees",
                                                               "versionDefaults",
                                                               "dynamicEnums",
                                                               "dynamicProperties",
                                                               "dynamicPropertyEnums",
                                                               "isAdmin",
                                                               "regions",
                                                               "scene",
                                                               "sms",
                                                               "remote",
                                                               "guest",
                                                               "waiting",
                                                               "uuid",
                                                               "mqttVersion",
                                                               "tpConfig",
                                                               "buildingUserGuestAccess",
                                                               "buildingUserAccess",
                                                               "walletAmount"}));
    const Json& fixture = test::userFixture();
    // These parts must come out just as the fixture has them, which the comparison of two written
    // forms could not show: a value lost on the first read would be missing from both.
    for (const char* list : {"cameraTypes", "itemTypes", "touchKeyTypes", "versions",
                             "versionDefaults", "dynamicEnums", "dynamicProperties",
                             "buildingUserGuestAccess", "buildingUserAccess", "tpConfig"})
        EXPECT_EQ(written[list], fixture[list]) << list;
    EXPECT_EQ(written["walletAmount"], 250000);
}

TEST(UserRecordTest, EveryKindBecomesItsTypedClassAndTheBrokenItemIsDropped) {
    const auto user = User::fromJson(test::userFixture());
    const Building& villa = *user->buildings[0];
    // 56 kinds, of which 7 build no item, plus the shared outlet; the broken record is gone.
    ASSERT_EQ(villa.items().size(), 49u + 1u);
    std::set<std::type_index> classes;
    for (const auto& item : villa.items()) {
        ASSERT_NE(item, nullptr);
        // typeid gives the class of the object itself only through a reference to it. Applied to
        // the pointer, it would give the same type for each item.
        const Item& built = *item;
        EXPECT_NE(std::type_index(typeid(built)), std::type_index(typeid(Item))) << item->id;
        EXPECT_EQ(item->buildingId, 10);
        classes.insert(typeid(built));
    }
    // 56 kinds less the 7 that build nothing leave 49, each with its own class. The shared outlet
    // is the fiftieth item but repeats a class that is already in the set.
    EXPECT_EQ(classes.size(), 49u);
    EXPECT_EQ(villa.items().back()->id, 2001) << "shared items come last";
    EXPECT_TRUE(villa.items().back()->shared);
}

TEST(UserRecordTest, BuildingsArePreparedForTheAccount) {
    const auto user = User::fromJson(test::userFixture());
    const Building& villa = *user->buildings[0];
    const Building& office = *user->buildings[1];
    EXPECT_TRUE(villa.isAdmin);
    EXPECT_FALSE(office.isAdmin) << "the employee record there is not active";
    EXPECT_EQ(allowedFlags(villa), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(allowedFlags(office), (std::vector<bool>{true, false})) << "regions given as text";

    EXPECT_EQ(villa.devices[0]->deviceMode, DeviceMode::Building);
    EXPECT_EQ(villa.devices[1]->deviceMode, DeviceMode::Dependent);
    EXPECT_EQ(office.devices[0]->deviceMode, DeviceMode::Independent);
    // The device points back at the building object held by this user, so the address is compared
    // and not just an id.
    EXPECT_EQ(office.devices[0]->building, &office);

    const auto light = villa.findItem(1001);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->options->value("tone", ""), "warm");
    EXPECT_EQ(light->options->value("minLevel", 0), 45);
    // Gathers the devices of both buildings: two in the villa and one in the office.
    EXPECT_EQ(user->devices().size(), 3u);
}

// Absent, null and unreadable regions mean no restriction, whereas an empty list is a restriction
// that allows nothing. A list may also arrive as JSON text. An account that is not among the
// building's users sees no region at all. Region 22 is the second one of this building, hence
// {false, true}.
TEST(UserRecordTest, MemberRegionsDecideWhatANonAdministratorSees) {
    struct Case {
        const char* what;
        Json member; // the account's entry among the building's users; null for none
        std::vector<bool> allowed;
    };
    const std::vector<Case> cases = {
        {"no regions: every region", Json{{"id", 7}}, {true, true}},
        {"null regions: every region", Json{{"id", 7}, {"regions", nullptr}}, {true, true}},
        {"listed", Json{{"id", 7}, {"regions", {22}}}, {false, true}},
        {"same list as text", Json{{"id", 7}, {"regions", "[22]"}}, {false, true}},
        {"empty list: none", Json{{"id", 7}, {"regions", Json::array()}}, {false, false}},
        {"unreadable text: every region", Json{{"id", 7}, {"regions", "[22"}}, {true, true}},
        {"not a member", Json(), {false, false}},
    };
    for (const Case& c : cases) {
        Json record = test::userFixture();
        Json& office = record["buildings"][1];
        // No membership is an empty list of users, not a list with a null in it.
        office["users"] = c.member.is_null() ? Json::array() : Json::array({c.member});
        const auto user = User::fromJson(record);
        EXPECT_EQ(allowedFlags(*user->buildings[1]), c.allowed) << c.what;
    }
}

// Without a panel, the administrator of the first building sees all three of its regions. Here the
// panel's own list takes precedence, although isAdmin stays true, and the second building is left
// with none.
TEST(UserRecordTest, TouchPanelShowsOnlyItsConfiguredRegionsEvenToTheAdministrator) {
    test::TestApp app;
    const auto user = app.signIn(test::userFixture(), true);
    EXPECT_TRUE(user->buildings[0]->isAdmin);
    EXPECT_EQ(allowedFlags(*user->buildings[0]), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(allowedFlags(*user->buildings[1]), (std::vector<bool>{false, false}));
}

// The only change to the fixture is the active flag of the employee record. It makes the account
// administrator of the second building, and that opens the region which its member entry leaves
// out.
TEST(UserRecordTest, ActiveEmployeeAdministersTheBuilding) {
    Json record = test::userFixture();
    record["employees"][0]["active"] = 1;
    const auto user = User::fromJson(record);
    EXPECT_TRUE(user->buildings[1]->isAdmin);
    EXPECT_EQ(allowedFlags(*user->buildings[1]), (std::vector<bool>{true, true}));
}

TEST(UserRecordTest, RepeatedBuildingKeepsTheFirstInItsPlace) {
    Json record = test::userFixture();
    Json copy = record["buildings"][0];
    // The new name tells the two records apart, as they share the same id. The copy comes after
    // the office, so the result shows both which record is kept and where it stands.
    copy["name"] = "Second villa";
    record["buildings"] = Json::array({record["buildings"][0], record["buildings"][1], copy});
    const auto user = User::fromJson(record);
    ASSERT_EQ(user->buildings.size(), 2u);
    EXPECT_EQ(user->buildings[0]->name, "Villa");
    EXPECT_EQ(user->buildings[1]->name, "Office");
}

// Each row breaks one key of a complete record. Some errors lie deep inside, such as a region
// without its place, so they appear when part of the account has already been read.
TEST(UserRecordTest, MalformedRecordFailsWithoutTouchingTheSession) {
    test::TestApp app;
    const auto signedIn = app.signIn(test::userFixture());
    struct Case {
        const char* what;
        const char* key;
        Json value;
    };
    const std::vector<Case> cases = {
        {"null building list", "buildings", nullptr},
        {"building with null items", "buildings", parseJson(R"([{"id": 1, "items": null}])")},
        {"building with a region without place", "buildings",
         parseJson(R"([{"id": 1, "regions": [{"id": 2}]}])")},
        {"null tpConfig", "tpConfig", nullptr},
        {"tpConfig without flags", "tpConfig", parseJson(R"({"scenario": "Enable"})")},
        {"item type without name", "itemTypes", parseJson(R"([{"id": 1}])")},
        {"unknown communication mode", "versions",
         parseJson(R"([{"id":1,"persian_name":"a","type_name":"b","communication_mode":"x"}])")},
        {"dynamic enum not an object", "dynamicEnums", parseJson("[3]")},
        {"text id", "id", "7"},
        {"guest access not objects", "buildingUserGuestAccess", parseJson("[77]")},
        {"text wallet", "walletAmount", "250000"},
    };
    for (const Case& c : cases) {
        Json record = test::userFixture();
        record[c.key] = c.value;
        // The context of the running application is passed in, which puts the signed-in session
        // within the reader's reach. The check below then shows that a failed read leaves the
        // session alone.
        EXPECT_THROW(User::fromJson(record, &app.context()), json::JsonReadError) << c.what;
        EXPECT_EQ(app.auth().user, signedIn) << c.what;
    }
    EXPECT_EQ(signedIn->buildings.size(), 2u);
    // The devices of the signed-in account must still point at their own building after all the
    // failed reads.
    EXPECT_EQ(signedIn->buildings[0]->devices[0]->building, signedIn->buildings[0].get());
}

// There are two sets of defaults. Reading an empty object gives scene 0 and sms 0, while a newly
// constructed User has 1 for both. A bare account therefore survives writing and reading only
// because these values are written out.
TEST(UserRecordTest, DefaultsOfTheReaderAndOfABareRecord) {
    const auto read = User::fromJson(Json::object());
    EXPECT_EQ(read->scene, 0);
    EXPECT_EQ(read->sms, 0);
    EXPECT_EQ(read->remote, 1);
    EXPECT_TRUE(read->tpConfig.has_value());
    EXPECT_FALSE(read->regions.has_value());
    EXPECT_TRUE(read->buildings.empty());
    // With no buildings in the record, the one device counted below can come only from
    // extraDevices.
    read->extraDevices.push_back(std::make_shared<KnxDevice>(3, "x"));
    EXPECT_EQ(read->devices().size(), 1u);

    const User bare;
    EXPECT_EQ(bare.scene, 1);
    EXPECT_EQ(bare.sms, 1);
    EXPECT_EQ(bare.remote, 1);
    EXPECT_EQ(User::fromJson(bare.toJson())->toJson(), bare.toJson());
}

// The stored account is written straight as text; it must be the text of the record's document,
// for the whole account and for a panel's one-building form alike.
TEST(UserRecordTest, RecordWrittenAsTextIsItsDocumentsText) {
    const auto user = User::fromJson(test::userFixture());
    // Gives one building an account of its own, so that the comparison also covers a building that
    // holds one.
    user->buildings[0]->user = User::fromJson(test::userFixture());
    TouchPanelConfig panel;
    panel.regions = {21};
    // Two null pointers ask for the whole account. A building with a panel configuration asks for
    // the panel's form.
    const std::pair<const Building*, const TouchPanelConfig*> forms[] = {
        {nullptr, nullptr}, {user->buildings[1].get(), &panel}};
    for (const auto& [building, config] : forms) {
        JsonTextWriter text;
        user->write(text, building, config);
        // The text must match in full, so both ways of writing have to agree on key order and on
        // how numbers and texts are formatted.
        EXPECT_EQ(text.take(), user->toJson(building, config).dump());
    }
}

TEST(UserRecordTest, WrittenRecordLosesOnlyWhatIsNeverReadBack) {
    Json record = test::userFixture();
    auto user = User::fromJson(record);
    // Set by hand, because reading leaves crmId at 0. It is written but not read back, while
    // emailVerified is read but not written, so both are 0 after the round trip.
    user->crmId = 41;
    EXPECT_EQ(user->emailVerified, 1);
    const Json written = user->toJson();
    EXPECT_EQ(written["crmId"], 41);
    EXPECT_FALSE(written.contains("email_verified"));
    const auto again = User::fromJson(written);
    EXPECT_EQ(again->crmId, 0);
    EXPECT_EQ(again->emailVerified, 0);
}

TEST(UserRecordTest, PanelDatabaseHoldsOneBuildingAndThePanelConfiguration) {
    const auto user = User::fromJson(test::userFixture());
    TouchPanelConfig panel;
    panel.scenario = TouchPanelScenarioAccess::Enable;
    panel.regions = {21};
    // The building limits the list to that one entry, and the panel passed in is written as
    // tpConfig in place of the account's own.
    const Json written = user->toJson(user->buildings[1].get(), &panel);
    ASSERT_EQ(written["buildings"].size(), 1u);
    EXPECT_EQ(written["buildings"][0]["id"], 20);
    EXPECT_EQ(written["tpConfig"], panel.toJson());
}

TEST(UserRecordTest, TokenIsDecipheredWithTheMobileKey) {
    auto user = std::make_shared<User>();
    user->mobile = "09120000000"; // Base64 gives a 16-character key
    const Cipher cipher(QByteArray("09120000000").toBase64().toStdString());
    struct Case {
        std::string plain;
        const char* expected;
    };
    // The deciphered text is cut at its first zero character, which also removes the padding, and
    // white space around it is trimmed. The explicit length of 7 is needed because a string built
    // from the literal alone would already end at "abc".
    for (const Case& c : {Case{"token-123", "token-123"}, Case{"  spaced \t", "spaced"},
                          Case{std::string("abc\0def", 7), "abc"}}) {
        user->token = cipher.encryptStringWithZeroPadding(c.plain);
        EXPECT_EQ(user->getToken(), c.expected) << c.expected;
    }
}

TEST(UserRecordTest, UnreadableTokenSignsOutOnlyForTheMainServer) {
    auto user = std::make_shared<User>();
    user->mobile = "09120000000";
    user->token = "not base64 of whole blocks";
    test::TestApp app;
    user->context = &app.context();
    // The session and this test share the account. The test's own pointer keeps it alive when the
    // session lets go of it during getToken.
    app.signIn(user);
    app.app.authFlows().save(); // a session that is kept, so signing out has one to end
    // The call for the other server must come first, since the one for the main server ends the
    // session and leaves no signed-in user to compare with.
    EXPECT_EQ(user->getToken(Servers::crm), "");
    EXPECT_EQ(app.auth().user, user);
    EXPECT_EQ(user->getToken(), "");
    EXPECT_EQ(app.auth().user, nullptr);
}

// The comparison is case-sensitive, so "Admin" does not count as an employee. The agent counts
// only when the caller asks for agents by passing true, and a guest does not count in either case.
TEST(UserRecordTest, RolePredicates) {
    struct Case {
        const char* role;
        bool any;
        bool anyWithAgent;
    };
    for (const Case& c : {Case{"admin", true, true}, Case{"employee", true, true},
                          Case{"employee_devices", true, true}, Case{"agent", false, true},
                          Case{"guest", false, false}, Case{"Admin", false, false}}) {
        User user;
        user.role = c.role;
        EXPECT_EQ(user.isAnyEmployeeType(), c.any) << c.role;
        EXPECT_EQ(user.isAnyEmployeeType(true), c.anyWithAgent) << c.role;
    }
    User guest;
    guest.role = "guest";
    EXPECT_TRUE(guest.isGuest());
    EXPECT_FALSE(guest.guest) << "the session flag is separate from the role";
}

} // namespace
} // namespace halvoro
