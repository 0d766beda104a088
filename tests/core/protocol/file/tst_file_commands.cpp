/*
 * Checks the file transfer commands: the text they send and how strictly their replies are read. A
 * reply is parsed to a JSON document and passed to fromJson, which throws JsonReadError when a
 * required key is absent or has the wrong type. In the start reply r is the exception and falls
 * back to -1.
 */
#include "core/protocol/file/COMM_FTP_START.h"
#include "core/protocol/file/FtpTransferCommand.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

#include <memory>

using namespace halvoro;

namespace {

TEST(FileCommands, EachWritesItsKeysInOrderAndIsEnciphered) {
    constexpr std::int64_t kSender = 99;
    // COMM_FTP_DONE goes out with r 0 where the start and cancel rows show -1.
    const struct {
        std::shared_ptr<Command> command;
        CommandTypes type;
        const char* json;
    } cases[] = {
        {std::make_shared<COMM_FTP_START>(4321, "/0:/scene.json", 0, 0),
         CommandTypes::COMM_FTP_START,
         R"({"buff":0,"size":0,"tag":0,"rw":0,"key":4321,"replace":false,"path":"/0:/scene.json","crc":true,"r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_FTP_START>(1000, "/0:/db.json", 1, 2049, 0, true, std::nullopt,
                                          true),
         CommandTypes::COMM_FTP_START,
         R"({"buff":0,"size":2049,"tag":0,"rw":1,"key":1000,"replace":true,"path":"/0:/db.json","crc":true,"r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_FTP_DONE>(0, 7), CommandTypes::COMM_FTP_DONE,
         R"({"tag":7,"key":0,"r":0,"tick":0,"user":99})"},
        {std::make_shared<COMM_FTP_CANCEL>(7, 4321), CommandTypes::COMM_FTP_CANCEL,
         R"({"tag":7,"key":4321,"r":-1,"tick":0,"user":99})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command->commandType(), c.type);
        EXPECT_EQ(c.command->jsonTextSentBy(kSender), c.json);
        EXPECT_TRUE(c.command->encrypted()) << c.json;
    }
}

TEST(FileCommands, RepliesNeedEveryKeyOfTheirKind) {
    const COMM_FTP_START reply = COMM_FTP_START::fromJson(parseJson(
        R"({"buff":4,"size":3000,"tag":7,"rw":0,"key":4321,"replace":false,"path":"/0:/a","crc":true,"r":0})"));
    EXPECT_EQ(reply.r, 0);
    EXPECT_EQ(reply.buff, 4);
    EXPECT_EQ(reply.size, 3000);
    EXPECT_EQ(reply.tag, 7);
    EXPECT_EQ(reply.key, 4321);
    // An empty path is accepted as long as its key is there. The absent r reads as -1, which can't
    // be mistaken for the 0 in the reply above.
    EXPECT_EQ(
        COMM_FTP_START::fromJson(
            parseJson(
                R"({"buff":4,"size":1,"tag":7,"rw":1,"key":1,"replace":true,"path":"","crc":false})"))
            .r,
        -1)
        << "without \"r\"";
    const COMM_FTP_FAILED failed =
        COMM_FTP_FAILED::fromJson(parseJson(R"({"r":3,"tag":5,"key":4321})"));
    EXPECT_EQ(failed.r, 3);
    EXPECT_EQ(failed.tag, 5);
    EXPECT_EQ(failed.key, 4321);

    // tag and key are both required; a quoted number, a fraction and null are refused just like an
    // absent key.
    for (const char* body : {R"({"tag":5})", R"({"key":5})", R"({"tag":"5","key":1})",
                             R"({"tag":5,"key":1.5})", R"({"tag":5,"key":null})"})
        EXPECT_THROW(COMM_FTP_DONE::fromJson(parseJson(body)), json::JsonReadError) << body;
    // Leaves out r, which is optional, so a throw below comes from the erased key alone.
    const std::string full =
        R"({"buff":4,"size":3000,"tag":7,"rw":0,"key":1,"replace":false,"path":"/0:/a","crc":true})";
    for (const char* key : {"buff", "size", "tag", "rw", "key", "replace", "path", "crc"}) {
        // Parsing again in each round keeps exactly one key absent at a time. With a shared
        // document, the first erased key would hide whether the later ones are checked.
        Json body = parseJson(full);
        body.erase(key);
        EXPECT_THROW(COMM_FTP_START::fromJson(body), json::JsonReadError) << key << " missing";
    }
}

} // namespace
