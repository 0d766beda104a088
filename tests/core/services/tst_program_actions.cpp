// What a building's programs ask of its main board, as the commands the board would get.
#include "core/model/scenario/program/SmartScenario.h"
#include "core/services/ProgramActions.h"
#include "testkit/ItemWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

using T = CommandTypes;

// Works on recorded commands, with no board behind them: a transfer that is started stays
// unanswered, which several tests rely on.
class ProgramActionsTest : public ::testing::Test {
protected:
    ProgramActions& actions() { return world.app.app.programActions(); }
    test::SentCommands& sent() { return world.app.sent; }
    // An empty id stands for a program that has never been saved.
    std::shared_ptr<SmartScenario> program(std::string id = {}, std::int64_t active = 1) {
        auto made = std::make_shared<SmartScenario>();
        made->id = std::move(id);
        made->name = "Night";
        made->active = active;
        return made;
    }

    // The building has no items of its own, as programs need only its main board.
    test::ItemWorld world{Json::array()};
};

// The test clock stands at second 1700000000, which becomes the id and the file name. The second
// save finds the first transfer unanswered and sends nothing. Saving also turns the inactive
// program on.
TEST_F(ProgramActionsTest, ANewProgramTakesTheSecondAsItsIdAndIsWrittenOnceWhileOnItsWay) {
    const auto night = program({}, 0);
    actions().save(night, world.building(), [] {});
    actions().save(night, world.building(), [] {});
    EXPECT_EQ(night->id, "1700000000");
    EXPECT_EQ(night->active, 1);
    const auto starts = sent().of(T::COMM_FTP_START);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].json["path"], "/0:/SmartScenes/1700000000");
    EXPECT_EQ(starts[0].device, &world.mainBoard());
}

// The first program takes 1700000000. The second, saved in the same second, skips that and the
// listed 1700000001 and gets 1700000002. Five seconds later 1700000005 is free, so the third takes
// the clock's value as it is.
TEST_F(ProgramActionsTest, ProgramsSavedInOneSecondNeverShareAFile) {
    // The board lists a program of the next second already.
    world.building().smartScenarios.push_back(program("1700000001"));
    const auto first = program();
    const auto second = program();
    const auto third = program();
    actions().save(first, world.building(), [] {});
    actions().save(second, world.building(), [] {});
    world.app.clock.advance(5000);
    actions().save(third, world.building(), [] {});
    EXPECT_EQ(first->id, "1700000000");
    EXPECT_EQ(second->id, "1700000002");
    EXPECT_EQ(third->id, "1700000005");
    EXPECT_EQ(sent().count(T::COMM_FTP_START), 3u);
}

// State 0 asks for 1, while 1, 2 and 3 all ask for 0. The id is sent as a number, so one that is
// not numeric, "night", goes out as 0.
TEST_F(ProgramActionsTest, TheBoardIsAskedForTheOppositeStateWhichTheProgramKeepsUntilItAnswers) {
    const struct {
        std::string id;
        std::int64_t active;
        std::int64_t sentId;
        std::int64_t sentActive;
    } cases[] = {
        {"1700000000", 0, 1700000000, 1},
        {"1700000000", 1, 1700000000, 0},
        {"1700000000", 2, 1700000000, 0},
        {"1700000000", 3, 1700000000, 0},
        {"night", 0, 0, 1},
    };
    for (const auto& c : cases) {
        // Without this the commands of earlier cases would be counted again.
        sent().clear();
        const auto subject = program(c.id, c.active);
        actions().changeState(*subject, world.building());
        const auto asked = sent().of(T::COMM_BR_CHANGE_SMART_SCENE_STATE);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].json["id"], c.sentId) << c.id;
        EXPECT_EQ(asked[0].json["active"], c.sentActive) << c.active;
        // The request leaves the program as it was; only the board's answer may change its state.
        EXPECT_EQ(subject->active, c.active);
    }
}

TEST_F(ProgramActionsTest, DeletingAsksTheBoardToDeleteTheFileOfAnIdThatNamesOne) {
    const auto listed = program("1700000000");
    world.building().smartScenarios.push_back(listed);
    actions().remove(*listed, world.building());
    const auto deletes = sent().of(T::COMM_FTP_DELETE_FILES);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].json["path"], "/0:/SmartScenes/");
    EXPECT_EQ(deletes[0].json["files"], Json::array({"1700000000"}));
    EXPECT_EQ(world.building().smartScenarios.size(), 1u) << "the list read again drops it";

    sent().clear();
    // Ids with a slash could lead out of the programs' folder, and an empty one names no file.
    // Deleting and loading refuse all three. Saving refuses the two with a slash but gives the
    // empty one a new id, hence the single transfer start counted below.
    for (const char* id : {"../db.json", "", "a/b"}) {
        actions().remove(*program(id), world.building());
        actions().load(program(id), world.building(), [] {});
        actions().save(program(id), world.building(), [] {});
    }
    EXPECT_EQ(sent().count(T::COMM_FTP_DELETE_FILES), 0u);
    EXPECT_EQ(sent().count(T::COMM_FTP_START), 1u) << "only the empty id, given a new one";
}

// 199 waits of 50 ms make 9950 ms without an answer; the 200th reaches 10 000 ms and gives the
// empty one.
TEST_F(ProgramActionsTest,
       AnAwaitedReadOfABoardThatNeverAnswersIsAnsweredEmptyAfter200WaitsOf50Ms) {
    std::vector<std::string> answers;
    actions().loadAsync(program("1700000000"), world.building(),
                        [&answers](const std::string& result) { answers.push_back(result); });
    EXPECT_EQ(sent().count(T::COMM_FTP_START), 1u);
    for (int wait = 1; wait < 200; ++wait)
        world.app.clock.advance(50);
    EXPECT_TRUE(answers.empty());
    world.app.clock.advance(50);
    EXPECT_EQ(answers, std::vector<std::string>{""});
    // Another minute must not bring a second answer, since the caller is to be called back once.
    world.app.clock.advance(60000);
    EXPECT_EQ(answers.size(), 1u);
}

} // namespace
