/*
 * Checks the object that BuildingNumbers makes from a building, and its reading and writing as
 * JSON. For building it, numbersOf patches the JSON of the fixture account, starts the items of
 * the resulting world and hands back the JSON, which a table compares with literal text. The last
 * two tests need no world: they feed JSON straight to fromJson, first to see it come back
 * unchanged from toJson, then to see that a value of the wrong type throws JsonReadError.
 */
#include "core/model/User.h"
#include "core/model/boarddb/BuildingNumbers.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

// The "users" object of the fixture building (id 10) with these members, support employees
// of the signed-in account and items.
Json numbersOf(const char* users, const char* employees, const Json& items = Json::array()) {
    RecordWorld world(items, [&](Json& account) {
        account["buildings"][0]["users"] = parseJson(users);
        // The expected objects in the table below repeat this 7 as "uv", which shows that the
        // number is taken over from the users' version.
        account["buildings"][0]["users_version"] = 7;
        account["employees"] = parseJson(employees);
    });
    world.user().initItems(); // as at sign-in: a panel learns its kind from its board
    return BuildingNumbers::fromBuilding(world.building()).toJson();
}

// Copies the fixture's touch panel record, found by using the enum value as an index, so the
// fixture list has to stay in the order of ItemTypes. Just the two ids change, so panels made here
// differ in nothing but board and item.
Json touchPanelOn(std::int64_t boardId, std::int64_t itemId) {
    Json record = test::itemRecordsOfEveryKind()[static_cast<std::size_t>(ItemTypes::touchPanel)];
    record["device_id"] = boardId;
    record["id"] = itemId;
    return record;
}

} // namespace

TEST(BuildingNumbers, BuiltFromTheBuildingsMembersEmployeesAndPanels) {
    struct Case {
        const char* name;
        const char* users;
        const char* employees;
        const char* expected;
    };
    // In the mixed case user 3 is the first administrator, so "admin" is 3, and user 4, also an
    // administrator, gets no entry in "numbers". Guest 5 is listed as 50, its guestDeviceUserId,
    // not as 51. Guest 9 has no such id and falls back to building_user_id 90. "admin" keeps the
    // plain user id: it is 8 where "numbers" says 80. In the employee case 30 is inactive, so it
    // is in "emp_list" only, 31 belongs to building 99 and is dropped, and 1 already has an entry
    // and gets no second one.
    const Case cases[] = {
        {"a lone administrator", R"([{"id": 1, "mobile": "0912", "isAdmin": true}])", "[]",
         R"({"emp_list": [], "numbers": [{"id": 1, "number": "0912"}], "uv": 7, "admin": 1,
             "emp": 0, "building_id": 10})"},
        {"no users", "[]", "[]",
         R"({"emp_list": [], "numbers": [], "uv": 7, "admin": 0, "emp": 0, "building_id": 10})"},
        {"administrator first, then members, then guests",
         R"([{"id": 5, "mobile": "g", "role": "guest", "guestDeviceUserId": 50,
              "building_user_id": 51},
             {"id": 2, "mobile": "m2"},
             {"id": 3, "mobile": "a3", "isAdmin": true},
             {"id": 4, "mobile": "a4", "isAdmin": true},
             {"id": 6, "mobile": "m6", "role": "user"}])",
         "[]",
         R"({"emp_list": [], "numbers": [{"id": 3, "number": "a3"}, {"id": 2, "number": "m2"},
             {"id": 6, "number": "m6"}, {"id": 50, "number": "g"}],
             "uv": 7, "admin": 3, "emp": 0, "building_id": 10})"},
        {"a guest administrator is listed twice under its guest id",
         R"([{"id": 8, "mobile": "g8", "role": "guest", "isAdmin": true, "guestDeviceUserId": 80},
             {"id": 9, "mobile": "g9", "role": "guest", "building_user_id": 90}])",
         "[]",
         R"({"emp_list": [], "numbers": [{"id": 80, "number": "g8"}, {"id": 80, "number": "g8"},
             {"id": 90, "number": "g9"}], "uv": 7, "admin": 8, "emp": 0, "building_id": 10})"},
        {"active employees not yet listed; every employee of the building in the list",
         R"([{"id": 1, "mobile": "0912"}])",
         R"([{"building_id": 10, "employee_id": 30, "active": 0},
             {"building_id": 99, "employee_id": 31, "active": 1},
             {"building_id": 10, "employee_id": 1, "active": 1},
             {"building_id": 10, "employee_id": 32, "active": 1},
             {"building_id": 10, "employee_id": 33, "active": 1}])",
         R"({"emp_list": [30, 1, 32, 33], "numbers": [{"id": 1, "number": "0912"},
             {"id": 32, "number": ""}, {"id": 33, "number": ""}],
             "uv": 7, "admin": 0, "emp": 1, "building_id": 10})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbersOf(c.users, c.employees), parseJson(c.expected)) << c.name;
}

// The panel's entry carries the board id 100, not the item id 2001, and an empty number. It comes
// after the members and the employees.
TEST(BuildingNumbers, AnAndroidPanelIsAUserNamedByItsBoard) {
    // Board 101 is a Combo panel product, board 100 is not: only the panel on 100 is Android.
    const Json items = Json::array({touchPanelOn(101, 2000), touchPanelOn(100, 2001)});
    const Json numbers =
        numbersOf(R"([{"id": 1, "mobile": "0912"}])",
                  R"([{"building_id": 10, "employee_id": 30, "active": 1}])", items)["numbers"];
    EXPECT_EQ(numbers, parseJson(R"([{"id": 1, "number": "0912"}, {"id": 30, "number": ""},
                                    {"id": 100, "number": ""}])"));
}

TEST(BuildingNumbers, ReadBackGivesTheSameObject) {
    const char* written[] = {
        R"({"emp_list": [4, 5], "numbers": [{"id": 1, "number": "0912"}, null],
            "uv": 3, "admin": 1, "emp": 4, "building_id": 10})",
        R"({"emp_list": null, "numbers": null, "uv": 0, "admin": 0, "emp": 0,
            "building_id": 0})",
    };
    // A null entry inside "numbers" and lists that are null as a whole must survive the round trip
    // as null, not turn into empty objects or lists.
    for (const char* text : written) {
        const Json json = parseJson(text);
        EXPECT_EQ(BuildingNumbers::fromJson(json).toJson(), json) << text;
    }
    // Absent lists stay unset, which differs from being empty, and the one key given is still
    // read.
    const BuildingNumbers sparse = BuildingNumbers::fromJson(parseJson(R"({"uv": 2})"));
    EXPECT_FALSE(sparse.numbers);
    EXPECT_FALSE(sparse.empList);
    EXPECT_EQ(sparse.uv, 2);
}

TEST(BuildingNumbers, AMistypedKeyFailsTheRead) {
    // Each text has one wrong type, on the top level, inside a list entry or as the whole
    // document, so a read that passes points at a single key.
    const char* broken[] = {
        R"({"uv": "3"})",
        R"({"admin": 1.5})",
        R"({"numbers": {}})",
        R"({"numbers": [{"id": "1"}]})",
        R"({"numbers": [{"number": 912}]})",
        R"({"numbers": [3]})",
        R"({"emp_list": [1, "2"]})",
        R"({"emp_list": 1})",
        R"([])",
    };
    for (const char* text : broken)
        EXPECT_THROW(BuildingNumbers::fromJson(parseJson(text)), json::JsonReadError) << text;
}
