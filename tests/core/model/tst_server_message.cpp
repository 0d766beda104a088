/*
 * Checks the messages a server sends to the application: which keys are required, which may be
 * missing or unreadable, and in what form they are written again. A complete sample record is the
 * base, and the table test changes or removes one key of it per row. Lists are covered as well,
 * with null entries among the messages.
 */
#include "core/model/ServerMessage.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

Json message() {
    return parseJson(R"({"id": 4, "text": "Hello", "once_show": 1, "message_type": "update",
        "image": "a.png", "expire_at": "2025-03-01 12:00:00", "hide": false,
        "param_1": "https://example.org/app.exe", "param_2": ""})");
}

TEST(ServerMessage, ReadsAndWritesTheNineKeys) {
    const ServerMessage read = ServerMessage::fromJson(message());
    EXPECT_TRUE(read.onceShow);
    EXPECT_EQ(read.messageType, ServerMessageType::update);
    EXPECT_EQ(read.expireAt, QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::LocalTime));
    // The written form is not the one read: once_show turns from 1 into true, and the expiry gains
    // milliseconds.
    EXPECT_EQ(read.toJson().dump(),
              parseJson(R"({"id": 4, "text": "Hello", "once_show": true, "message_type": "update",
                  "image": "a.png", "expire_at": "2025-03-01 12:00:00.000", "hide": false,
                  "param_1": "https://example.org/app.exe", "param_2": ""})")
                  .dump());
}

// A missing or unreadable expiry just leaves the message without one, and a once_show of true
// reads as false. The text, a known type, a boolean hide and param_2 are required, and reading
// fails without them.
TEST(ServerMessage, LenientAndStrictKeys) {
    const struct {
        const char* what;
        const char* key;
        Json value; // null: the key is removed
        bool reads;
    } cases[] = {
        {"once_show true is not 1", "once_show", true, true},
        {"no expiry", "expire_at", nullptr, true},
        {"unreadable expiry", "expire_at", "someday", true},
        {"expiry with a zone", "expire_at", "2025-03-01T12:00:00Z", true},
        {"no text", "text", nullptr, false},
        {"unknown type", "message_type", "promo", false},
        {"hide as 0", "hide", 0, false},
        {"no param_2", "param_2", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = message();
        if (c.value.is_null())
            json.erase(c.key);
        else
            json[c.key] = c.value;
        if (!c.reads) {
            EXPECT_THROW(ServerMessage::fromJson(json), json::JsonReadError);
            continue;
        }
        const ServerMessage read = ServerMessage::fromJson(json);
        if (std::string(c.key) == "once_show") {
            EXPECT_FALSE(read.onceShow);
        }
        if (std::string(c.key) == "expire_at") {
            // Of the rows for this key, only the time with a zone should give an expiry. The
            // removed key has a null value here, and "someday" cannot be read as a time.
            EXPECT_EQ(read.expireAt.has_value(), c.value.is_string() && c.value != "someday");
        }
    }
}

// A null entry keeps its position as an empty pointer, so the list stays the same length. An entry
// that is an incomplete object makes the whole list fail.
TEST(ServerMessage, NullEntriesOfAListStayNull) {
    const auto list = ServerMessage::listFromJson(Json::array({message(), nullptr}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0]);
    EXPECT_FALSE(list[1]);
    EXPECT_THROW(ServerMessage::listFromJson(Json::array({Json{{"id", 1}}})), json::JsonReadError);
}

} // namespace
} // namespace halvoro
