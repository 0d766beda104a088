/*
 * Checks the JSON of the file explorer commands in both directions. Commands are built through
 * their constructors, given a sender by jsonTextSentBy and compared as exact text, so the order of
 * keys counts. Replies go through each type's fromJson and are then checked by field or as JSON. A
 * listing reply falls back on defaults for absent keys, whereas the folder and rename replies
 * throw JsonReadError when a text they should echo is absent or is a number.
 */
#include "core/protocol/file/COMM_FTP_SCAN_PATH.h"
#include "core/protocol/file/FtpExplorerCommands.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

#include <memory>

using namespace halvoro;

namespace {

// The fields are set after construction because the table also needs a move built with no
// arguments, which writes them empty. Path stays unset and must still appear as an empty text.
std::shared_ptr<Command> filledMove() {
    auto move = std::make_shared<COMM_FTP_MOVE_FILES>();
    move->src = "/1:/A/";
    move->dest = "/1:/B/";
    move->files = {"x.mp3", "y.wav"};
    return move;
}

// Gives fromJson of different types one signature, so a table can hold them as plain function
// pointers. An exception from fromJson passes straight through to the caller's EXPECT_THROW.
template <typename Reply> std::unique_ptr<Command> readAs(const Json& json) {
    return std::make_unique<Reply>(Reply::fromJson(json));
}

TEST(FileExplorerCommands, EachWritesItsKeysInOrderAndIsEnciphered) {
    // The sender is handed over only when the text is written, and must come out as "user":99 at
    // the end of each row.
    constexpr std::int64_t kSender = 99;
    const struct {
        std::shared_ptr<Command> command;
        CommandTypes type;
        const char* json;
    } cases[] = {
        {std::make_shared<COMM_FTP_SCAN_PATH>("/1:/Music"), CommandTypes::COMM_FTP_SCAN_PATH,
         R"({"path":"/1:/Music","r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_FTP_NEW_FOLDER>("/1:/Music/New/"), CommandTypes::COMM_FTP_NEW_FOLDER,
         R"({"path":"/1:/Music/New/","r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_FTP_RENAME>("/1:/Music/", "/1:/Music/a.mp3", "/1:/Music/b.mp3"),
         CommandTypes::COMM_FTP_RENAME,
         R"({"path":"/1:/Music/","old_name":"/1:/Music/a.mp3","new_name":"/1:/Music/b.mp3","r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_FTP_DELETE_FOLDER>("/1:/Music/Old", "/1:/Music/Old"),
         CommandTypes::COMM_FTP_DELETE_FOLDER,
         R"({"path":"/1:/Music/Old","dir":"/1:/Music/Old","r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_FTP_DELETE_FILES>("/0:/Scenes/", std::vector<std::string>{"12"}),
         CommandTypes::COMM_FTP_DELETE_FILES,
         R"({"path":"/0:/Scenes/","files":["12"],"r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_FTP_MOVE_FILES>(), CommandTypes::COMM_FTP_MOVE_FILES,
         R"({"dest":"","src":"","path":"","files":[],"r":-1,"tick":0,"user":99})"},
        {filledMove(), CommandTypes::COMM_FTP_MOVE_FILES,
         R"({"dest":"/1:/B/","src":"/1:/A/","path":"","files":["x.mp3","y.wav"],"r":-1,"tick":0,"user":99})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command->commandType(), c.type) << c.json;
        EXPECT_EQ(c.command->jsonTextSentBy(kSender), c.json);
        EXPECT_TRUE(c.command->encrypted()) << c.json;
    }
}

TEST(FileExplorerCommands, ListingReplyTakesDefaultsAndSkipsNullEntries) {
    // With no keys at all, done stays -1 and still counts as complete, so a listing sent in one
    // part needs no paging keys.
    const COMM_FTP_SCAN_PATH bare = COMM_FTP_SCAN_PATH::fromJson(Json::object());
    EXPECT_EQ(bare.path, "");
    EXPECT_EQ(bare.append, 0);
    EXPECT_EQ(bare.done, -1);
    EXPECT_TRUE(bare.list.empty());
    EXPECT_EQ(bare.r, -1);
    EXPECT_TRUE(bare.completesListing()) << "a listing in one part";
    EXPECT_FALSE(bare.continuesListing());

    // Here append 1 with done 0 marks a part that continues a listing without ending it. The null
    // between the two entries is dropped, so three entries become two and "b" moves to index 1.
    const COMM_FTP_SCAN_PATH part = COMM_FTP_SCAN_PATH::fromJson(parseJson(
        R"({"path":"/1:/M","append":1,"done":0,"list":[{"name":"a"},null,{"name":"b"}],"r":0,"tick":5})"));
    EXPECT_EQ(part.path, "/1:/M");
    EXPECT_TRUE(part.continuesListing());
    EXPECT_FALSE(part.completesListing());
    // ASSERT stops the test here, since the next check indexes the second entry.
    ASSERT_EQ(part.list.size(), 2u);
    EXPECT_EQ(part.list[1]["name"], "b");
    EXPECT_EQ(part.r, 0);
    EXPECT_EQ(part.tick, 5);

    // A key that is present must have the right type. For the list even null is refused, although
    // leaving the key out gives an empty list.
    for (const char* body : {R"({"path":5})", R"({"done":"1"})", R"({"list":{}})",
                             R"({"list":null})", R"({"append":true})"})
        EXPECT_THROW(COMM_FTP_SCAN_PATH::fromJson(parseJson(body)), json::JsonReadError) << body;
}

TEST(FileExplorerCommands, FolderChangeRepliesNeedEveryEchoedText) {
    const struct {
        const char* name;
        std::unique_ptr<Command> (*read)(const Json&);
        const char* body;
        // The keys that are removed and mistyped in turn below.
        std::vector<const char*> keys;
    } cases[] = {
        {"new folder",
         readAs<COMM_FTP_NEW_FOLDER>,
         R"({"path":"/1:/N/","r":0,"tick":3})",
         {"path"}},
        {"rename",
         readAs<COMM_FTP_RENAME>,
         R"({"path":"/1:/","old_name":"/1:/a","new_name":"/1:/b","r":0,"tick":3})",
         {"path", "old_name", "new_name"}},
        {"delete folder",
         readAs<COMM_FTP_DELETE_FOLDER>,
         R"({"path":"/1:/O","dir":"/1:/O","r":0,"tick":3})",
         {"path", "dir"}},
    };
    for (const auto& c : cases) {
        const Json full = parseJson(c.body);
        const std::unique_ptr<Command> reply = c.read(full);
        EXPECT_EQ(reply->r, 0) << c.name;
        EXPECT_EQ(reply->tick, 3) << c.name;
        // The base keys come off both sides, so the comparison covers just the texts the reply
        // echoes.
        Json withoutBase = full;
        withoutBase.erase("r");
        withoutBase.erase("tick");
        Json echoed = reply->toJson();
        for (const char* base : {"r", "tick", "user"})
            echoed.erase(base);
        EXPECT_EQ(echoed, withoutBase) << c.name << ": every echoed key read back";
        for (const char* key : c.keys) {
            // Starting from a fresh copy of the full body keeps one key wrong at a time, so a
            // throw can be put down to that key.
            Json missing = full;
            missing.erase(key);
            EXPECT_THROW(c.read(missing), json::JsonReadError) << c.name << " without " << key;
            Json mistyped = full;
            mistyped[key] = 1;
            EXPECT_THROW(c.read(mistyped), json::JsonReadError)
                << c.name << " with a number " << key;
        }
    }
}

} // namespace
