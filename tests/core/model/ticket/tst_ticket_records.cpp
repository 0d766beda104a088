/*
 * Checks how ticket records are read from JSON and written back, often under other keys than the
 * ones read. Small adapter functions give each record type the same signature, Json to Json, so
 * that one table can send a complete sample record through reading and writing. checkKeyCases
 * builds on them: it changes one key of a sample per row and expects either a certain written
 * value or a JsonReadError. The remaining tests cover input that is not an object, an empty value
 * table, records without a time, and the time parser on its own.
 */
#include "core/model/ticket/CrmInfo.h"
#include "core/model/ticket/Ticket.h"
#include "core/model/ticket/TicketConversation.h"
#include "core/model/ticket/TicketConversationFile.h"
#include "core/model/ticket/TicketTime.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ManualClock.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace halvoro {
namespace {

// Id 2 twice: the first one names it.
const std::vector<CrmInfo> kCrmValues = {{1, 8, "open", "0"},
                                         {2, 8, "answered", "1"},
                                         {2, 8, "second answered", "1"},
                                         {5, 9, "technical", "0"}};

// The status and section are ids that are looked up in kCrmValues: 2 finds "answered", the first
// of its two rows, and 5 finds "technical". The building id is read from hv_building_id but
// written as building_id, and the number 1 in can_send_sms is written as true.
constexpr char kTicket[] =
    R"({"id": 7, "user_id": 41, "hv_building_id": 10, "building_name": "Home",
        "user_name": "Sara", "mobile": "09120000000", "title": "10_Home", "enum_status": 2,
        "enum_section": 5, "updated_at": "2024-05-01 09:07:03", "can_send_sms": 1})";

// This record is written exactly as it is read, so the key test uses it for both sides. The
// message cases use it as well, as an object placed where a list is expected.
constexpr char kFile[] =
    R"({"id": 3, "ticket_conversation_id": 12, "title": "a.png", "address": "f/9.png"})";

// The null in the file list must keep its place when written, not be dropped. The time carries a T
// and milliseconds, and both are gone in the written date_time.
constexpr char kConversation[] =
    R"({"id": 12, "ticket_id": 7, "user_id": 41, "message": "Hello", "user_name": "Sara",
        "created_at": "2024-05-01T09:07:03.250",
        "files": [null, {"id": 3, "ticket_conversation_id": 12, "title": "a.png",
                         "address": "f/9.png"}]})";

// Supplies the value table here, so that the function takes only the Json and fits the plain
// function pointer the tables use.
Json readTicket(const Json& json) {
    return Ticket::fromJson(json, kCrmValues).toJson();
}
// toJson needs a clock for messages that have no time. Each sample that gets as far as writing has
// a readable created_at, so the clock's own time never shows up in the expected values.
Json readConversation(const Json& json) {
    const halvoro::test::ManualClock clock;
    return TicketConversation::fromJson(json).toJson(clock);
}
Json readFile(const Json& json) {
    return TicketConversationFile::fromJson(json).toJson();
}
Json readCrmInfo(const Json& json) {
    return CrmInfo::fromJson(json).toJson();
}

TEST(TicketRecords, ReadAndWriteKeys) {
    const struct {
        const char* record;
        Json (*readAndWrite)(const Json&);
        const char* read;
        const char* written;
    } cases[] = {
        {"ticket", readTicket, kTicket,
         R"({"id": 7, "user_id": 41, "building_id": 10, "building_name": "Home",
             "user_name": "Sara", "mobile": "09120000000", "title": "10_Home",
             "status": "answered", "section": "technical", "date_time": "2024-05-01 09:07:03",
             "can_send_sms": true})"},
        {"message", readConversation, kConversation,
         R"({"id": 12, "ticket_id": 7, "user_id": 41, "message": "Hello", "user_name": "Sara",
             "date_time": "2024-05-01 09:07:03",
             "ticketConversationFiles": [null, {"id": 3, "ticket_conversation_id": 12,
                                                "title": "a.png", "address": "f/9.png"}]})"},
        {"file", readFile, kFile, kFile},
        {"crm value", readCrmInfo, R"({"id": 2, "table_field_id": 8, "name": "a", "value": "1"})",
         R"({"id": 2, "table_field_id": 8, "name": "a", "value": "1"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Comparing the dumped text checks the order of the keys as well as their values. The
        // expected text is parsed and dumped too, so its line breaks and indentation do not count.
        EXPECT_EQ(c.readAndWrite(parseJson(c.read)).dump(), parseJson(c.written).dump());
    }
}

// One key of a complete record changed (or removed), and what the record then writes under
// `writtenKey`; a null `written` means the record does not read.
struct KeyCase {
    const char* what;
    const char* key;
    const char* value; // JSON text; null removes the key
    // Differs from `key` where a record renames it, as hv_building_id is written as building_id.
    const char* writtenKey;
    const char* written;
};

// A row's value can be absent in two ways: a C++ nullptr removes the key, while the text "null"
// keeps the key and gives it a JSON null. The readers may treat these differently, so both forms
// appear in the tables.
void checkKeyCases(const char* record, Json (*readAndWrite)(const Json&),
                   const std::vector<KeyCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed anew for each row, so that one row's change does not carry over into the next.
        Json json = parseJson(record);
        if (c.value)
            json[c.key] = parseJson(c.value);
        else
            json.erase(c.key);
        if (!c.written) {
            EXPECT_THROW(readAndWrite(json), json::JsonReadError);
            continue;
        }
        // at() throws when the key was not written, so a lost key fails the test even where null
        // is the expected value.
        EXPECT_EQ(readAndWrite(json).at(c.writtenKey), parseJson(c.written));
    }
}

// Missing or null texts become "" and a missing or null building id becomes 0, but a value of the
// wrong type is refused. An id that matches no table row, or is not a number, only empties the
// status. The update time must be present as text, yet text that cannot be parsed is accepted and
// written as null. can_send_sms must be a number, and 0 and 2 both give false.
TEST(TicketRecords, TicketKeysWithDefaultsAndFailures) {
    checkKeyCases(
        kTicket, readTicket,
        {
            {"no building id", "hv_building_id", nullptr, "building_id", "0"},
            {"null building id", "hv_building_id", "null", "building_id", "0"},
            {"null title", "title", "null", "title", R"("")"},
            {"no user name", "user_name", nullptr, "user_name", R"("")"},
            {"status matching no value", "enum_status", "99", "status", R"("")"},
            {"status as text", "enum_status", R"("2")", "status", R"("")"},
            {"no section", "enum_section", nullptr, "section", R"("")"},
            {"unparsable update time", "updated_at", R"("yesterday")", "date_time", "null"},
            {"can_send_sms of 2", "can_send_sms", "2", "can_send_sms", "false"},
            {"can_send_sms of 0", "can_send_sms", "0", "can_send_sms", "false"},
            {"no update time", "updated_at", nullptr, nullptr, nullptr},
            {"null update time", "updated_at", "null", nullptr, nullptr},
            {"update time as number", "updated_at", "20240501", nullptr, nullptr},
            {"no can_send_sms", "can_send_sms", nullptr, nullptr, nullptr},
            {"can_send_sms as boolean", "can_send_sms", "true", nullptr, nullptr},
            {"no id", "id", nullptr, nullptr, nullptr},
            {"id as text", "id", R"("7")", nullptr, nullptr},
            {"user id with a fraction", "user_id", "41.5", nullptr, nullptr},
            {"building id as text", "hv_building_id", R"("10")", nullptr, nullptr},
            {"mobile as number", "mobile", "9120000000", nullptr, nullptr},
        });
}

// A message is stricter about its time than a ticket: text that cannot be parsed, or a day such as
// 30 February, makes the whole message fail. The file list may be empty but not null or absent,
// and one bad entry in it fails the message too.
TEST(TicketRecords, MessageKeysWithDefaultsAndFailures) {
    checkKeyCases(
        kConversation, readConversation,
        {
            {"null user name", "user_name", "null", "user_name", R"("")"},
            {"empty file list", "files", "[]", "ticketConversationFiles", "[]"},
            {"no time", "created_at", nullptr, nullptr, nullptr},
            {"unparsable time", "created_at", R"("2024-05-01")", nullptr, nullptr},
            {"impossible date", "created_at", R"("2024-02-30 09:00:00")", nullptr, nullptr},
            {"no files key", "files", nullptr, nullptr, nullptr},
            {"null files", "files", "null", nullptr, nullptr},
            {"files as object", "files", kFile, nullptr, nullptr},
            {"a file entry that is a number", "files", "[5]", nullptr, nullptr},
            {"a file without address", "files", R"([{"id": 3, "ticket_conversation_id": 12,
                                                     "title": "a.png"}])",
             nullptr, nullptr},
            {"null message", "message", "null", nullptr, nullptr},
            {"ticket id as text", "ticket_id", R"("7")", nullptr, nullptr},
        });
}

TEST(TicketRecords, ReadersRefuseWhatIsNotAnObject) {
    // Each text is valid JSON, so parseJson accepts it and the error has to come from the readers.
    for (const char* text : {"null", "[]", R"("ticket")", "7"}) {
        SCOPED_TRACE(text);
        const Json json = parseJson(text);
        EXPECT_THROW(Ticket::fromJson(json, kCrmValues), json::JsonReadError);
        EXPECT_THROW(TicketConversation::fromJson(json), json::JsonReadError);
        EXPECT_THROW(TicketConversationFile::fromJson(json), json::JsonReadError);
        EXPECT_THROW(CrmInfo::fromJson(json), json::JsonReadError);
    }
}

// With no rows to search, the ids 2 and 5 of the sample find nothing, and reading still succeeds.
TEST(TicketRecords, StatusAndSectionAreEmptyWithoutValueTable) {
    const Ticket ticket = Ticket::fromJson(parseJson(kTicket), {});
    EXPECT_EQ(ticket.status, "");
    EXPECT_EQ(ticket.section, "");
}

TEST(TicketRecords, MessageWithoutTimeIsWrittenAtTheClocksTime) {
    // The clock takes milliseconds since the epoch, so the local time is converted first. Written
    // out in local time again, it gives the same text in whichever zone the test runs.
    const QDateTime now(QDate(2024, 5, 1), QTime(9, 7, 3), Qt::LocalTime);
    const halvoro::test::ManualClock clock(now.toMSecsSinceEpoch());
    TicketConversation message;
    message.message = "hello";
    EXPECT_EQ(message.toJson(clock).at("date_time"), "2024-05-01 09:07:03");
}

// A ticket without a time writes null, where a message would take the time of the clock.
TEST(TicketRecords, EmptyTicketIsTheDefault) {
    EXPECT_EQ(Ticket().toJson().dump(),
              parseJson(R"({"id": 0, "user_id": 0, "building_id": 0, "building_name": "",
                  "user_name": "", "mobile": "", "title": "", "status": "", "section": "",
                  "date_time": null, "can_send_sms": false})")
                  .dump());
}

// Text without a zone is read as local time, and text with Z or an offset is converted to UTC. So
// 09:07:03+03:30 becomes 05:37:03, and 01:07:03+02 becomes 23:07:03 on the day before. Digits
// beyond milliseconds are cut, .123456 giving 123. The whole text must match: a date alone, a
// trailing space or a point without digits gives no time, and neither does hour 24 or an offset
// with 60 minutes.
TEST(TicketTime, ReadsIsoTimesWithOrWithoutZone) {
    const auto local = [](int h, int m, int s, int ms) {
        return QDateTime(QDate(2024, 5, 1), QTime(h, m, s, ms), Qt::LocalTime);
    };
    const auto utc = [](int h, int m, int s, int ms) {
        return QDateTime(QDate(2024, 5, 1), QTime(h, m, s, ms), Qt::UTC);
    };
    const struct {
        const char* text;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"2024-05-01 09:07:03", local(9, 7, 3, 0)},
        {"2024-05-01T09:07", local(9, 7, 0, 0)},
        {"2024-05-01T09:07:03.5", local(9, 7, 3, 500)},
        {"2024-05-01T09:07:03.123456Z", utc(9, 7, 3, 123)},
        {"2024-05-01 09:07:03+03:30", utc(5, 37, 3, 0)},
        {"2024-05-01T09:07:03-0100", utc(10, 7, 3, 0)},
        {"2024-05-01T01:07:03+02", QDateTime(QDate(2024, 4, 30), QTime(23, 7, 3), Qt::UTC)},
        {"", std::nullopt},
        {"2024-05-01", std::nullopt},
        {"01/05/2024 09:07:03", std::nullopt},
        {"2024-05-01 09:07:03 ", std::nullopt},
        {"2024-05-01T09:07:03.Z", std::nullopt},
        {"2024-02-30 09:00:00", std::nullopt},
        {"2024-05-01 24:00:00", std::nullopt},
        {"2024-05-01 09:07:03+24:00", std::nullopt},
        {"2024-05-01 09:07:03+03:60", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = parseTicketTime(c.text);
        EXPECT_EQ(read, c.expected);
        // QDateTime compares moments, not zones. On a machine that runs in UTC, a local result
        // would equal a UTC one, so the kind of time is compared separately.
        if (read && c.expected) {
            EXPECT_EQ(read->timeSpec(), c.expected->timeSpec());
        }
    }
}

} // namespace
} // namespace halvoro
