/*
 * Checks what a remote-control database client sends to the server and what it makes of the
 * answers, with a fake gateway standing in for the network. A call on the client leaves a request
 * in the gateway's waiting queue. The first test takes that request out and compares its fields,
 * while the other two answer it in place and look at what the callback received. The fixture's
 * client is shared by the cases of a test, so the queue has to be empty again before the next case
 * starts.
 */
#include "core/services/remote/IrDatabase.h"
#include "core/support/JsonCodec.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace halvoro {
namespace {

class IrDatabaseTest : public ::testing::Test {
protected:
    IrDatabaseTest() { app.signInAs(7); }

    // Removes the request without answering it, so the caller's callback is not run through here.
    // Exactly one request must be waiting, which also shows that a call sent neither nothing nor a
    // duplicate.
    FakeServerGateway::Request taken() {
        EXPECT_EQ(app.server.waiting.size(), 1u);
        FakeServerGateway::Request request = std::move(app.server.waiting.front());
        app.server.waiting.pop_front();
        return request;
    }

    // Must stay declared above the client: members are built in declaration order, and the client
    // is built from this application's server and auth.
    test::TestApp app;
    IrDatabase database{{app.server, app.app.auth()}};
};

TEST_F(IrDatabaseTest, EachRequestGoesToItsPathWithItsParameters) {
    // Accepts any argument list, so one lambda can serve calls whose callbacks have different
    // signatures.
    const auto none = [](auto...) {};
    const struct {
        const char* what;
        std::function<void(IrDatabase&)> send;
        const char* path;
        // Ids that belong to the path rather than the query, joined by a slash. Renaming frame 17
        // of brand 4 gives "4/17", a new frame of brand 4 gives "4", and a new brand has no id yet
        // and gives an empty string.
        std::string urlParam;
        // Compared as a sequence, so the order of the pairs counts: power_off has to come before
        // power_on.
        ServerGateway::Query query;
        std::string body;
    } cases[] = {
        {"device kinds",
         [&](IrDatabase& db) { db.getDevices(none); },
         "/api/remotes/getDevices",
         "",
         {},
         ""},
        {"brands",
         [&](IrDatabase& db) { db.getBrands(9, none); },
         "/api/remotes/getBrands",
         "",
         {{"device_id", "9"}},
         ""},
        {"frames of an air-conditioner brand",
         [&](IrDatabase& db) { db.getFrames(12, true, none); },
         "/api/remotes/getFrames",
         "",
         {{"brand_id", "12"}, {"power_off", "Power"}, {"power_on", "f_c_a_16"}},
         ""},
        {"frames of another brand",
         [&](IrDatabase& db) { db.getFrames(12, false, none); },
         "/api/remotes/getFrames",
         "",
         {{"brand_id", "12"}, {"power_off", "Power"}},
         ""},
        {"buttons",
         [&](IrDatabase& db) { db.getButtons(31, none); },
         "/api/remotes/getButtons",
         "",
         {{"frame_id", "31"}},
         ""},
        {"a new brand",
         [&](IrDatabase& db) { db.setBrand(std::nullopt, "Pardis", none); },
         "/api/remotes/setBrand",
         "",
         {{"name", "Pardis"}},
         ""},
        {"a brand renamed",
         [&](IrDatabase& db) { db.setBrand(4, "Kavir", none); },
         "/api/remotes/setBrand",
         "4",
         {{"name", "Kavir"}},
         ""},
        {"a new frame",
         [&](IrDatabase& db) { db.setFrame(4, std::nullopt, "KV-3", none); },
         "/api/remotes/setFrame",
         "4",
         {{"name", "KV-3"}},
         ""},
        {"a frame renamed",
         [&](IrDatabase& db) { db.setFrame(4, 17, "KV-4", none); },
         "/api/remotes/setFrame",
         "4/17",
         {{"name", "KV-4"}},
         ""},
        {"buttons changed",
         [&](IrDatabase& db) {
             // The brace depth matters: the innermost pair makes an object, and the braces around
             // that object make it an array element. With one level less, delete_list would be an
             // object instead of a list.
             db.setButtons(17, Json{{"delete_list", {{{"id", 2}}}}}, none);
         },
         "/api/remotes/setButtons",
         "17",
         {},
         R"({"delete_list":[{"id":2}]})"},
        {"editing opened",
         [&](IrDatabase& db) { db.setEditingAccess(17, true, none); },
         "/api/remotes/activeEditingAccess",
         "17",
         {},
         ""},
        {"editing closed",
         [&](IrDatabase& db) { db.setEditingAccess(17, false, none); },
         "/api/remotes/inactiveEditingAccess",
         "17",
         {},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(database);
        const FakeServerGateway::Request request = taken();
        EXPECT_EQ(urlInfo(request.endpoint).path, c.path);
        EXPECT_EQ(request.urlParam, c.urlParam);
        EXPECT_EQ(request.query, c.query);
        EXPECT_EQ(request.body, c.body);
        EXPECT_TRUE(request.withToken);
    }
}

// An entry that is not an object is dropped from the list: of 1, 5 and 2 in the first case, two
// frames remain. Readable JSON whose msg is missing or not "ok" counts as refused even when it
// carries frames, while unreadable text and no reply count as failed.
TEST_F(IrDatabaseTest, ListsComeOnlyFromAnOkReply) {
    const struct {
        std::optional<QByteArray> reply;
        IrDatabase::Outcome outcome;
        std::size_t frames;
        std::size_t testButtons;
    } cases[] = {
        {R"({"msg": "ok", "frames": [{"id": 1}, 5, {"id": 2}], "testButtons": [{"frame_id": 1}]})",
         IrDatabase::Outcome::ok, 2, 1},
        {R"({"msg": "error", "frames": [{"id": 1}]})", IrDatabase::Outcome::refused, 0, 0},
        {R"({"frames": [{"id": 1}]})", IrDatabase::Outcome::refused, 0, 0},
        {"<html>", IrDatabase::Outcome::failed, 0, 0},
        {std::nullopt, IrDatabase::Outcome::failed, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.value_or("(no reply)").toStdString());
        // Left empty until the callback runs. The two counts start at zero, so for the failing
        // cases only this value shows that the callback was called.
        std::optional<IrDatabase::Outcome> outcome;
        std::size_t frames = 0, testButtons = 0;
        database.getFrames(3, false,
                           [&](IrDatabase::Outcome o, std::vector<Json> f, std::vector<Json> t) {
                               outcome = o;
                               frames = f.size();
                               testButtons = t.size();
                           });
        // The callback runs inside this call, which is why the results can be checked straight
        // away.
        app.server.reply(c.reply);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(testButtons, c.testButtons);
    }
}

// Only the presence of text decides here, not its meaning: an error message still counts as
// delivered, whereas an empty reply and no reply do not.
TEST_F(IrDatabaseTest, AChangeIsDeliveredWhenTheReplyHasText) {
    const struct {
        std::optional<QByteArray> reply;
        bool delivered;
    } cases[] = {{"ok", true}, {R"({"msg": "error"})", true}, {"", false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        std::optional<bool> delivered;
        database.setEditingAccess(3, true, [&](bool d) { delivered = d; });
        app.server.reply(c.reply);
        EXPECT_EQ(delivered, c.delivered);
    }
}

} // namespace
} // namespace halvoro
