/*
 * Drives a switch light from both sides, with board reports coming in and user actions going out,
 * and checks its fields, its redraws and its packets. Reports enter through onUpdateItem, which
 * takes the keys in its own order and redraws only when the whole report was read and something
 * shown has changed. Actions put one packet into world.session.sent and leave the fields alone
 * until the board answers. Each test keeps one light for its whole table, so a row can start from
 * what earlier rows left and the order of rows matters.
 */
#include "core/model/items/swl/Swl.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

class SwlTest : public test::KindTest<Swl> {
protected:
    SwlTest() : KindTest(ItemTypes::swLight) {}

    // Reduces the schedules to their names, in list order, so that one comparison covers content,
    // order and length.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Schedule& entry : light->schedules)
            out.push_back(entry.name);
        return out;
    }

    const std::shared_ptr<Swl>& light = item;
};

// Builds one step with all six keys present, sen and key being fixed. A step that lacks one of
// them makes the whole record unusable, which the badStep reply below relies on.
Json step(int type, int sign, int minutes, int st) {
    return Json{{"sen", 1},           {"type", type}, {"sign", sign},
                {"minutes", minutes}, {"key", 0},     {"st", st}};
}

// The rows build on each other: a key missing from a report keeps its earlier value, as keyId 33
// does until the last row. A reset key clears st whatever its value, even null, but before st is
// read, so {"st": 2, "reset": 0} ends at 2 and {"reset": null} at 0. A sensor id of 0 forces the
// sensor's st to 0 although the report says 1, while its timeout of 5000 is still taken.
TEST_F(SwlTest, BoardReportGivesTheFields) {
    struct Case {
        const char* report;
        std::int64_t st, keyId;
        bool byKey, hasSchedule;
        std::int64_t sensorId, sensorSt, timeout;
    };
    const Case cases[] = {
        {R"({"st": 1})", 1, 0, false, false, 0, 0, 10000},
        {R"({"st": 2, "reset": 0})", 2, 0, false, false, 0, 0, 10000},
        {R"({"reset": null})", 0, 0, false, false, 0, 0, 10000},
        {R"({"reset": 1, "st": 1})", 1, 0, false, false, 0, 0, 10000},
        {R"({"keySt": 1, "keyId": 33, "byKey": true})", 1, 33, true, false, 0, 0, 10000},
        {R"({"sen": {"id": 77, "st": 1, "timeout": 7000}})", 1, 33, true, false, 77, 1, 7000},
        {R"({"sen": {"id": 0, "st": 1, "timeout": 5000}})", 1, 33, true, false, 0, 0, 5000},
        {R"({"hasSchedule": true, "com": 2, "id": 4})", 1, 33, true, true, 0, 0, 5000},
        {R"({"keyId": 0})", 1, 0, true, true, 0, 0, 5000},
    };
    for (const Case& c : cases) {
        light->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(light->st, c.st) << c.report;
        EXPECT_EQ(light->keyId, c.keyId) << c.report;
        EXPECT_EQ(light->byKey, c.byKey) << c.report;
        EXPECT_EQ(light->hasSchedule, c.hasSchedule) << c.report;
        EXPECT_EQ(light->sensor.toJson(),
                  (Json{{"id", c.sensorId}, {"st", c.sensorSt}, {"timeout", c.timeout}}))
            << c.report;
    }
    // Nine rows, each changing at least one field, give exactly nine redraws, so a report that
    // changes several fields still redraws once.
    EXPECT_EQ(redraws, 9);
    // The light stands at st 1 here. The reset takes it to 0 and the st key back to 1, so only a
    // comparison of the state before and after the whole report sees that nothing changed.
    // Comparing key by key would redraw.
    light->onUpdateItem(parseJson(R"({"reset": 1, "st": 1, "keySt": 0})"));
    light->onUpdateItem(Json::object());
    EXPECT_EQ(redraws, 9) << "a report that changes nothing shown does not redraw";
}

// A reply carries two independent things, the list of names and the record of one schedule. Each
// reply replaces both: the full record without a list empties the names the row before had set,
// and a reply without a usable record leaves no current schedule.
TEST_F(SwlTest, ScheduleRepliesGiveTheListAndTheCurrentSchedule) {
    const Json full{{"name", "3136000"},
                    {"days", 65},
                    {"hasNext", true},
                    {"isOn", false},
                    {"first", step(0, 0, 485, 1)},
                    {"next", step(4, 1, 15, 0)}};
    Json fullWithList = full;
    fullWithList["list"] = Json::array({"12", "3136000"});
    Json withoutNext = full;
    // With hasNext false the second step is left at its defaults, so its minutes read 0 although
    // the reply still holds 15.
    withoutNext["hasNext"] = false;
    Json badStep = fullWithList;
    // The first step now lacks a key, which costs the current schedule but not the list sent along
    // with it. No exception is expected, unlike for a mistyped key at the top of a report.
    badStep["first"].erase("st");
    struct Case {
        const char* what;
        Json reply;
        std::vector<std::string> names;
        std::optional<std::int64_t> nextMinutes; // none: no current schedule
    };
    const Case cases[] = {
        {"the list alone", Json{{"list", {"a", "b"}}}, {"a", "b"}, std::nullopt},
        {"a full record without a list", full, {}, 15},
        {"the list and the full record", fullWithList, {"12", "3136000"}, 15},
        {"a second step unused is not read", withoutNext, {}, 0},
        {"a name that is no text ends the list",
         Json{{"list", {"a", 5, "c"}}},
         {"a"},
         std::nullopt},
        {"a list that is no list", Json{{"list", "a"}}, {}, std::nullopt},
        {"a broken record keeps the list", badStep, {"12", "3136000"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        light->onUpdateItem(Json{{"schedule", c.reply}});
        EXPECT_EQ(names(), c.names);
        // This has to be an ASSERT: the lines below dereference both optionals, and the skip after
        // it only looks at one of them.
        ASSERT_EQ(light->schedule.has_value(), c.nextMinutes.has_value());
        if (!light->schedule) continue;
        EXPECT_EQ(light->schedule->name, "3136000");
        EXPECT_EQ(light->schedule->days, 65);
        EXPECT_FALSE(light->schedule->isOn);
        EXPECT_EQ(light->schedule->first.minutes, 485);
        EXPECT_EQ(light->schedule->next.minutes, *c.nextMinutes);
    }
    // The last row of the table was this very badStep reply, so its list is already in place.
    // Adding a row after it would make the repeated reply a real change and break the check.
    const int before = redraws;
    light->onUpdateItem(Json{{"schedule", badStep}});
    EXPECT_EQ(redraws, before) << "the same reply again shows nothing new";
}

// Reading stops at the first value of the wrong type, with no rollback: what came before stays,
// and the redraw at the end is never reached. That is why the redraw count is 0 although st and
// the sensor's id did change.
TEST_F(SwlTest, MistypedValueEndsTheReportWithoutRedrawing) {
    const char* reports[] = {
        R"({"st": 1, "keySt": "x", "keyId": 5})",
        R"({"st": 1, "keyId": 5, "sen": {"id": 3, "timeout": 100}})",
        R"({"st": 1, "keyId": 5, "sen": [1]})",
        R"({"st": 1, "keyId": 5, "hasSchedule": 1})",
        R"({"st": 1, "keyId": 5, "schedule": "list"})",
        R"({"reset": 0, "st": "on"})",
    };
    for (const char* report : reports) {
        // 5 is a value no report gives, so both outcomes, 1 from the st key and 0 from the reset,
        // prove that the report wrote the field.
        light->st = 5;
        light->keyId = 0;
        EXPECT_THROW(light->onUpdateItem(parseJson(report)), json::JsonReadError) << report;
        // This compares pointers, not text, which works because report is copied from the array
        // itself. The last report resets st to 0 and then fails on "on", so 0 remains.
        EXPECT_EQ(light->st, report == reports[5] ? 0 : 1) << "keys before stay: " << report;
    }
    // Left by the second report, whose sen object has an id but no st. The later reports fail at
    // their own keys without touching the sensor again.
    EXPECT_EQ(light->sensor.id, 3) << "the sensor's keys before the missing one are taken";
    EXPECT_EQ(light->sensor.st, 0);
    EXPECT_FALSE(light->hasSchedule);
    EXPECT_EQ(redraws, 0);
}

// Each row checks one action and its single packet. A tap sends 0 only from state 1, so any other
// state, such as 2, is switched on. In a sensor command the id and the timeout left out of the
// change are filled in from the light's present link: with only a timeout of 90000 given, id 77
// still goes out.
TEST_F(SwlTest, EachActionSendsItsTelegram) {
    const std::int64_t id = test::itemIdOf(ItemTypes::swLight);
    Schedule evening(std::string("9912"));
    evening.isOn = true;
    evening.days = 0x41;
    evening.hasNext = true;
    evening.first = {.sen = 1, .type = 4, .sign = 1, .minutes = 15, .key = 0, .st = 1};
    evening.next = {.sen = 0, .type = 0, .sign = 0, .minutes = 1380, .key = 1, .st = 0};
    struct Case {
        const char* name;
        std::int64_t st;
        std::function<void()> act;
        const char* telegram; // "id" first, then these
    };
    const Case cases[] = {
        {"tap from off", 0, [&] { light->onClick(); }, R"({"com": 2, "st": 1})"},
        {"tap from on", 1, [&] { light->onClick(); }, R"({"com": 2, "st": 0})"},
        {"tap from another state", 2, [&] { light->onClick(); }, R"({"com": 2, "st": 1})"},
        {"switch on", 1, [&] { light->sendOnOff(true); }, R"({"com": 2, "st": 1})"},
        {"switch off", 0, [&] { light->sendOnOff(false); }, R"({"com": 2, "st": 0})"},
        {"full state", 0, [&] { light->fullStateRequest(); }, R"({"com": 7})"},
        {"choosing no sensor activates with the timeout kept", 0,
         [&] { light->sendSetSensorCommand({.sensorId = 0}); },
         R"({"com": 13, "sen": {"id": 0, "st": 1, "timeout": 4000}})"},
        {"choosing a sensor", 0, [&] { light->sendSetSensorCommand({.sensorId = 88}); },
         R"({"com": 13, "sen": {"id": 88, "st": 1, "timeout": 4000}})"},
        {"link off keeps the sensor and the timeout", 0,
         [&] { light->sendSetSensorCommand({.status = 0}); },
         R"({"com": 13, "sen": {"id": 77, "st": 0, "timeout": 4000}})"},
        {"timeout", 0, [&] { light->sendSetSensorCommand({.timeout = 90000}); },
         R"({"com": 13, "sen": {"id": 77, "st": 1, "timeout": 90000}})"},
        {"bind a key", 0, [&] { light->sendSetKey(41); }, R"({"com": 5, "keyId": 41})"},
        {"unbind", 0, [&] { light->sendSetKey(0); }, R"({"com": 5, "keyId": 0})"},
        {"every schedule", 0, [&] { light->getAllSchedules(); }, R"({"com": 29})"},
        {"one schedule", 0, [&] { light->getSchedule("9912"); }, R"({"name": "9912", "com": 26})"},
        {"a schedule saved", 0, [&] { light->saveSchedule(evening); },
         R"({"com": 27, "name": "9912", "isOn": true,
             "first": {"sen": 1, "type": 4, "sign": 1, "minutes": 15, "key": 0, "st": 1},
             "next": {"sen": 0, "type": 0, "sign": 0, "minutes": 1380, "key": 1, "st": 0},
             "days": 65, "hasNext": true})"},
        {"a schedule deleted", 0, [&] { light->deleteSchedule("9912"); },
         R"({"name": "9912", "com": 28})"},
    };
    // The sensor link is set once, ahead of the loop, and the later rows depend on id 77 and
    // timeout 4000 still being there. A command that wrote to the link itself would spoil the rows
    // after it.
    light->onUpdateItem(parseJson(R"({"sen": {"id": 77, "st": 1, "timeout": 4000}})"));
    for (const Case& c : cases) {
        light->st = c.st;
        world.session.sent.clear();
        c.act();
        // The expected packet starts with id and then takes the row's keys in the order they are
        // written. Since dumps are compared, a packet with the right values in another order
        // fails.
        Json expected = Json{{"id", id}};
        const Json keys = parseJson(c.telegram);
        for (const auto& [key, value] : keys.items())
            expected[key] = value;
        const auto sent = world.session.sent.packets();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent.front().dump(), expected.dump()) << c.name;
        EXPECT_EQ(light->st, c.st) << c.name << ": the state waits for the board";
    }
    // After seven sensor and key commands and the rest of the table, the link is still what the
    // board last reported.
    EXPECT_EQ(light->sensor.toJson(), (Json{{"id", 77}, {"st", 1}, {"timeout", 4000}}));
    EXPECT_EQ(light->getOnOffCommand(true), (Json{{"id", id}, {"com", 2}, {"st", 1}}));
}

// The name comes from the clock: 3136000 fits the 31 days of the year before 1 February followed
// by the 36000 seconds from midnight to 10:00. That name and 3136001 are both on the board's list,
// so the number is raised until it is free, at 3136002.
TEST_F(SwlTest, ANewScheduleNeverTakesTheNameOfOneTheBoardKeeps) {
    const QDateTime now(QDate(2026, 2, 1), QTime(10, 0, 0));
    light->onUpdateItem(Json{{"schedule", {{"list", {"3136000", "3136001"}}}}});
    const Schedule created = light->newSchedule(now);
    EXPECT_EQ(created.name, "3136002");
    EXPECT_TRUE(created.isOn);
    EXPECT_EQ(created.days, 0);
    EXPECT_FALSE(created.hasNext);
    EXPECT_EQ(created.first, ScheduleProgram());
    // A day later the number starts with 32, which no listed name has, so nothing is added to it.
    EXPECT_EQ(light->newSchedule(now.addDays(1)).name, "3236000");
}

} // namespace
