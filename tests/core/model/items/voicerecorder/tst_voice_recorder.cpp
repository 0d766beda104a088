/*
 * Checks how a voice recorder item follows its board. Reports go in as JSON through onUpdateItem,
 * and the tests read back the record names and the redraw count. Saving and deleting are judged by
 * the uploads and commands the recording session in world has collected, so no board has to
 * answer. A report with a file list replaces the old list whole or, when faulty, not at all.
 */
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <optional>

using namespace halvoro;

namespace {

class VoiceRecorderTest : public test::KindTest<VoiceRecorder> {
protected:
    VoiceRecorderTest() : KindTest(ItemTypes::voiceRecorder) {}

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const VoiceRecord& record : recorder->recordings)
            out.push_back(record.name);
        return out;
    }

    // Another name for the base fixture's item, not a second owner; the base is built first, so
    // there is something to bind to.
    const std::shared_ptr<VoiceRecorder>& recorder = item;
};

TEST_F(VoiceRecorderTest, FilesReportReplacesTheListInTheBoardsOrder) {
    const struct {
        const char* report;
        std::vector<std::string> after;
        // Running total, since the cases share one recorder: the list gives 1, the report without
        // files leaves 1, the empty list makes it 2.
        int redraws;
    } cases[] = {
        {R"({"files": [{"name": "b.mp3"}, {"name": "a.mp3", "size": 9}]})", {"b.mp3", "a.mp3"}, 1},
        {R"({"st": 1})", {"b.mp3", "a.mp3"}, 1},
        {R"({"files": []})", {}, 2},
    };
    for (const auto& c : cases) {
        recorder->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(names(), c.after) << c.report;
        EXPECT_EQ(redraws, c.redraws) << c.report;
    }
}

TEST_F(VoiceRecorderTest, FaultyFileListKeepsTheOldOne) {
    recorder->onUpdateItem(parseJson(R"({"files": [{"name": "kept.mp3"}]})"));
    // The first report starts with a good entry, so a reader that stored entries as it went would
    // leave "a" behind and fail here.
    for (const char* report :
         {R"({"files": [{"name": "a"}, {"size": 3}]})", R"({"files": [{"name": 5}]})",
          R"({"files": ["a"]})", R"({"files": {"name": "a"}})"}) {
        EXPECT_THROW(recorder->onUpdateItem(parseJson(report)), json::JsonReadError) << report;
        EXPECT_EQ(names(), std::vector<std::string>{"kept.mp3"}) << report;
    }
    EXPECT_EQ(redraws, 1);
}

TEST_F(VoiceRecorderTest, SaveWritesIntoTheFolder) {
    std::optional<bool> answer;
    recorder->saveRecording("hello.mp3", "ID3 bytes", [&answer](bool saved) { answer = saved; });
    ASSERT_EQ(world.session.uploads.size(), 1u);
    EXPECT_EQ(world.session.uploads[0].path, "/0:/recorders/hello.mp3");
    EXPECT_EQ(world.session.uploads[0].data, "ID3 bytes");
    // Tests that the optional is still empty, so an early callback fails the test even when it
    // reports false.
    EXPECT_FALSE(answer) << "waits for the board";
}

// The name is typed by the user: it must stay one file of the recorders' folder.
TEST_F(VoiceRecorderTest, SaveRefusesANameThatLeavesTheFolder) {
    for (const char* name : {"../../x.mp3", "a/b.mp3", "..", "a\\b.mp3", ""}) {
        // Refusal comes by the exception alone: the callback fails the test if it is called at
        // all.
        EXPECT_THROW(recorder->saveRecording(name, "x", [](bool) { FAIL(); }), std::runtime_error)
            << name;
    }
    EXPECT_TRUE(world.session.uploads.empty());
}

TEST_F(VoiceRecorderTest, DeleteAsksTheBoardAndLeavesTheListToItsReport) {
    recorder->onUpdateItem(parseJson(R"({"files": [{"name": "a.mp3"}]})"));
    world.session.sent.clear();
    // The name is not in the list, yet the command still goes out: the local list is not
    // consulted.
    recorder->deleteRecording("not-there.mp3");
    const auto sent = world.session.sent.of(CommandTypes::COMM_FTP_DELETE_FILES);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json["path"], "/0:/recorders/");
    EXPECT_EQ(sent[0].json["files"], Json::array({"not-there.mp3"}));
    EXPECT_EQ(names(), std::vector<std::string>{"a.mp3"});
}

} // namespace
