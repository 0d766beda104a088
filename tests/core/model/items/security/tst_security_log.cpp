/*
 * Sends log entries to a security panel and checks the flags and Persian sentences it adds to
 * them. Entries arrive in reports with "com" 19, onUpdateItem converts them, and convertLogs can
 * be run again on the stored log. The sentences take their names from users, employees, remotes,
 * programs and sensors, which LogWorld sets up beside the fixture's own. The last test looks at
 * the columns in which the flags are charted.
 */
#include "core/model/User.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/items/security/Security.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

// The fixture account with a learned remote (keys 12 and 13), an employee assignment (7) and a
// program ("s1", "Night").
class LogWorld {
public:
    LogWorld() : panel(world.item<Security>(ItemTypes::security)) {
        // A log entry names a remote by the key pressed, not by its code 900: id 12 with log code
        // 5 and id 13 with log code 6 both lead to "Car", and id 50 to an unknown remote.
        panel->remotes = {SecurityRemote{"Car", 900, 12, 13}};
        auto employee = std::make_shared<Employee>();
        // Ties the assignment to the fixture's building; log code 1 with id 7 then gives the
        // employee's sentence, where id 999 gives the one for an unknown user.
        employee->buildingId = world.building().id;
        employee->employeeId = 7;
        employee->active = true;
        world.user().employees.push_back(employee);
        auto program = std::make_shared<SmartScenario>();
        program->id = "s1";
        program->name = "Night";
        world.building().smartScenarios.push_back(program);
    }
    // The panel's log after the board sent `entry` alone.
    Json converted(const Json& entry) {
        // Sent without "append". Index 0 must hold this very entry even after earlier calls on the
        // same panel.
        panel->onUpdateItem(Json{{"com", 19}, {"log", Json::array({entry})}});
        return panel->logs.at(0);
    }

    RecordWorld world;
    std::shared_ptr<Security> panel;
};

} // namespace

// Codes 1 and 2 share one flag, set to 1 and 0, and so do 3 and 4, 5 and 6, 7 and 8, and 12 and
// 13. Code 9 takes its flag from the status, and with status 0 it adds zeros for the other alarm
// flags too. Code 16 and an entry without a code gain nothing.
TEST(SecurityLog, EachCodeGivesItsFlagAndSentence) {
    LogWorld w;
    w.world.building().users.front()->name = "Sara";
    // Each entry and the keys its conversion adds.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"log": 1, "id": 1, "status": 1})",
         R"({"enabledByUser": 1, "value": "توسط کاربر Sara فعال شد"})"},
        {R"({"log": 2, "id": 999, "status": 1})",
         R"({"enabledByUser": 0, "value": "توسط کاربر نامشخص غیر فعال شد"})"},
        {R"({"log": 1, "id": 7})", R"({"enabledByUser": 1, "value": "توسط کارمند 7 فعال شد"})"},
        {R"({"log": 3, "status": 1})", R"({"enabledBySMS": 1, "value": "توسط پیامک فعال شد"})"},
        {R"({"log": 4, "status": 1})", R"({"enabledBySMS": 0, "value": "توسط پیامک غیر فعال شد"})"},
        {R"({"log": 5, "id": 12, "status": 1})",
         R"({"enabledByRemote": 1, "value": "توسط ریموت Car فعال شد"})"},
        {R"({"log": 6, "id": 13, "status": 1})",
         R"({"enabledByRemote": 0, "value": "توسط ریموت Car غیر فعال شد"})"},
        {R"({"log": 5, "id": 50, "status": 1})",
         R"({"enabledByRemote": 1, "value": "توسط ریموت نامشخص فعال شد"})"},
        {R"({"log": 7, "id": "s1", "status": 1})",
         R"({"enabledByPelmora": 1, "value": "توسط برنامه Night فعال شد"})"},
        {R"({"log": 8, "id": "s2", "status": 1})",
         R"({"enabledByPelmora": 0, "value": "توسط برنامه نامشخص غیر فعال شد"})"},
        {R"({"log": 9, "id": 1008, "status": 1})",
         R"({"alarmEnabledBySensor": 1, "value": "آلارم توسط سنسور pirSensor item  فعال شد"})"},
        {R"({"log": 9, "id": 40, "status": 0})",
         R"({"alarmEnabledBySensor": 0, "value": "آلارم توسط سنسور نامشخص  فعال شد",
             "alarmEnabledByPelmora": 0, "fireAlarm": 0, "alarmSms": 0, "call": 0})"},
        {R"({"log": 10, "id": "s1", "status": 1})",
         R"({"alarmEnabledByPelmora": 1, "value": "آلارم توسط برنامه Night  فعال شد"})"},
        {R"({"log": 11, "status": 1})", R"({"fireAlarm": 1, "value": "آلارم اطفاء حریق فعال شد"})"},
        {R"({"log": 12})", R"({"enableSms": 1})"},
        {R"({"log": 13})", R"({"enableSms": 0})"},
        {R"({"log": 14, "status": 1})", R"({"alarmSms": 1})"},
        {R"({"log": 15, "status": 1})", R"({"call": 1})"},
        {R"({"log": 16, "status": 1})", "{}"},
        {R"({"status": 1})", "{}"},
    };
    for (const auto& [entryText, addedText] : cases) {
        Json expected = parseJson(entryText);
        expected["t"] = 1;
        // Copied before the added keys go in, so the panel receives the bare entry and has to
        // supply them itself.
        Json entry = expected;
        const Json added = parseJson(addedText);
        for (const auto& [key, value] : added.items())
            expected[key] = value;
        const Json got = w.converted(entry);
        // Parsing both into nlohmann::json sorts their keys, so the order in which the conversion
        // adds its keys does not count.
        EXPECT_EQ(nlohmann::json::parse(got.dump()), nlohmann::json::parse(expected.dump()))
            << entryText;
        w.panel->convertLogs();
        EXPECT_EQ(w.panel->logs.at(0), got) << entryText << ": converting again changes nothing";
    }
}

TEST(SecurityLog, AnIdOfTheWrongTypeStopsTheConversionAndTheRedraw) {
    LogWorld w;
    test::Redraws redraws(*w.panel);
    // Code 1 looks for a user by number, so the text "x" fails. The second entry would convert by
    // itself, and its missing sentence shows that the conversion ended at the first.
    const Json report = parseJson(R"({"com": 19, "log": [{"t": 1, "log": 1, "id": "x"},
        {"t": 2, "log": 3, "status": 1}]})");
    EXPECT_THROW(w.panel->onUpdateItem(report), std::exception);
    EXPECT_FALSE(w.panel->logs.at(1).contains("value"));
    EXPECT_EQ(redraws, 0);
}

// A report writes the sentences of the entries it brings, not again those of every entry kept:
// the 60th message of a long log costs what the first did. A new list of remotes, which the
// sentences name, writes them all again.
TEST(SecurityLog, AReportWritesTheSentencesOfItsOwnEntries) {
    LogWorld w;
    // Makes 200 entries with consecutive "t" values from `first`; starting each message at a
    // multiple of 200 keeps the values from repeating.
    const auto message = [](int first) {
        Json entries = Json::array();
        for (int t = first; t < first + 200; ++t)
            entries.push_back(Json{{"t", t}, {"log", 5}, {"id", 12}, {"status", 1}});
        return Json{{"com", 19}, {"append", true}, {"log", std::move(entries)}};
    };
    // How many sentences `report` wrote: each one kept is marked before.
    const auto writtenBy = [&w](const Json& report) {
        for (Json& entry : w.panel->logs)
            entry["value"] = "marked";
        w.panel->onUpdateItem(report);
        // Reading "value" from a const entry requires the key to exist. It does: old entries were
        // just marked, and new ones have code 5, which gives a sentence.
        return std::count_if(w.panel->logs.begin(), w.panel->logs.end(),
                             [](const Json& entry) { return entry["value"] != "marked"; });
    };
    EXPECT_EQ(writtenBy(message(0)), 200);
    // Adds messages 2 to 59 uncounted. With the first and the 60th that makes 60 * 200 = 12,000
    // entries sent, of which the log keeps 10,000, so the 60th is measured on a full log.
    for (int m = 1; m < 59; ++m)
        w.panel->onUpdateItem(message(m * 200));
    EXPECT_EQ(writtenBy(message(59 * 200)), 200) << "the 60th message writes its own";
    EXPECT_EQ(writtenBy(parseJson(R"({"status": 1})")), 0);
    // The new remote keeps key 12, which the stored entries carry, so their sentences have to
    // change from "Car" to "Gate".
    EXPECT_EQ(writtenBy(parseJson(R"({"remotes": [{"index": 1, "code": 900, "name": "Gate",
                                                   "enableKey": 12, "disableKey": 13}]})")),
              10'000)
        << "the 10,000 entries kept";
    EXPECT_EQ(w.panel->logs[0]["value"], "توسط ریموت Gate فعال شد");
}

TEST(SecurityLog, EightChartedColumnsInOrder) {
    const Security panel{Item()};
    std::string keys;
    for (const LogTag& tag : panel.logTags()) {
        keys += tag.key + " ";
        EXPECT_TRUE(tag.chartable && !tag.lineChart && tag.max == 2 && tag.min == 0) << tag.key;
        EXPECT_EQ(tag.labels.at("0").text, "غیر فعال");
        EXPECT_EQ(tag.labels.at("1").text, "فعال");
        // Green marks the states of being armed, red the alarms; the prefix "enabledBy" does not
        // match "alarmEnabledBy...", which therefore stays red.
        EXPECT_EQ(tag.labels.at("1").color, tag.key.starts_with("enabledBy") || tag.key == "status"
                                                ? colors::green
                                                : colors::red)
            << tag.key;
    }
    EXPECT_EQ(keys, "status enabledByUser enabledBySMS enabledByRemote enabledByPelmora "
                    "alarmEnabledBySensor alarmEnabledByPelmora fireAlarm ");
}
