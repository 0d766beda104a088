// The simulated board's item kinds, on a manual clock: what each telegram leaves in the item's
// state and what the board reports later on its own.
#include "SimulatedItems.h"
#include "core/support/JsonCodec.h"
#include "testkit/ManualClock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace halvoro;
using boardsim::SimulatedItems;

namespace {

struct Board {
    explicit Board(const char* items) { simulated.load(parseJson(items)); }

    // The state the board answers the telegram with.
    Json tell(const char* telegram) {
        const Json* state = simulated.apply(parseJson(telegram));
        return state ? *state : Json();
    }

    halvoro::testing::ManualClock clock;
    std::vector<Json> reported;
    SimulatedItems simulated{clock, [this](const Json& state) { reported.push_back(state); }};
};

TEST(SimulatedCurtain, RunsForItsTravelAndReportsWhereItStopped) {
    Board board(R"([{"id": 5, "kind": "curtain", "travelMs": 10000}])");
    EXPECT_EQ(*board.simulated.state(5), parseJson(R"({"id": 5, "position": 0, "state": 3})"))
        << "the kind and its travel are not part of the state";

    EXPECT_EQ(board.tell(R"({"id": 5, "com": 2, "state": 2})")["state"], 2);
    board.clock.advance(4000);
    EXPECT_TRUE(board.reported.empty());
    const Json stopped = board.tell(R"({"id": 5, "com": 2, "state": 3})");
    EXPECT_EQ(stopped["state"], 3);
    EXPECT_EQ(stopped["position"], 40);

    EXPECT_EQ(board.tell(R"({"id": 5, "com": 2, "state": 1})")["state"], 1);
    board.clock.advance(3999);
    EXPECT_TRUE(board.reported.empty()) << "closing from 40 % takes 4 s";
    board.clock.advance(1);
    ASSERT_EQ(board.reported.size(), 1u);
    EXPECT_EQ(board.reported[0], parseJson(R"({"id": 5, "position": 0, "state": 3})"));

    EXPECT_EQ(board.tell(R"({"id": 5, "com": 2, "state": 1})")["state"], 3)
        << "already closed: the motor does not run";
    board.clock.advance(20000);
    EXPECT_EQ(board.reported.size(), 1u);
}

TEST(SimulatedCurtain, AReversalRunsBackFromWhereItIs) {
    Board board(R"([{"id": 5, "kind": "curtain", "travelMs": 1000, "position": 100}])");
    board.tell(R"({"id": 5, "com": 2, "state": 1})");
    board.clock.advance(300);
    EXPECT_EQ(board.tell(R"({"id": 5, "com": 2, "state": 2})")["position"], 70);
    board.clock.advance(300);
    ASSERT_EQ(board.reported.size(), 1u);
    EXPECT_EQ(board.reported[0]["position"], 100);
    EXPECT_EQ(board.tell(R"({"id": 5, "com": 7})")["state"], 3);
}

TEST(SimulatedCurtain, AnEditedItemsFileChangesItsStateNotItsSetUp) {
    const char* file = R"([{"id": 5, "kind": "curtain", "travelMs": 1000}])";
    Board board(file);
    EXPECT_EQ(board.simulated.change(parseJson(file)), Json::array()) << "nothing changed";
    const Json changed = board.simulated.change(
        parseJson(R"([{"id": 5, "kind": "curtain", "travelMs": 1000, "position": 50}])"));
    EXPECT_EQ(changed, parseJson(R"([{"id": 5, "position": 50, "state": 3}])"));
    board.tell(R"({"id": 5, "com": 2, "state": 2})");
    board.clock.advance(500);
    ASSERT_EQ(board.reported.size(), 1u) << "the run starts where the edit left it";
    EXPECT_EQ(board.reported[0]["position"], 100);
}

TEST(SimulatedDoor, OpensStopsAndClosesAsStates) {
    Board board(R"([{"id": 6, "kind": "door"}])");
    const struct {
        const char* telegram;
        const char* state;
    } cases[] = {
        {R"({"id": 6, "com": 2, "state": 2})", R"({"id": 6, "st": 2})"},
        {R"({"id": 6, "com": 2, "state": 3})", R"({"id": 6, "st": 3})"},
        {R"({"id": 6, "com": 2, "state": 1})", R"({"id": 6, "st": 1})"},
        {R"({"id": 6, "com": 2, "state": 9})", R"({"id": 6, "st": 1})"},
        {R"({"id": 6, "com": 5, "keyId": 41})", R"({"id": 6, "st": 1, "keyId": 41})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(board.tell(c.telegram), parseJson(c.state)) << c.telegram;
}

TEST(SimulatedDoorLock, APulseOpensTheLockAndItFallsBackQuietly) {
    Board board(R"([{"id": 7, "kind": "doorLock"}])");
    EXPECT_EQ(board.tell(R"({"id": 7, "com": 11, "status": 1, "nextStatus": 0, "timer": 500})"),
              parseJson(R"({"id": 7, "st": 1})"));
    board.clock.advance(499);
    EXPECT_EQ((*board.simulated.state(7))["st"], 1);
    board.clock.advance(1);
    EXPECT_EQ((*board.simulated.state(7))["st"], 0);
    EXPECT_TRUE(board.reported.empty()) << "the board reports the opening only";
}

TEST(SimulatedItems, ItemsWithoutAKnownKindTakeTheTelegramsKeys) {
    Board board(R"([{"id": 8, "kind": "kettle", "st": 0}, {"id": 9, "st": 0}])");
    EXPECT_EQ(board.tell(R"({"id": 8, "com": 2, "state": 2})"),
              parseJson(R"({"id": 8, "st": 0, "state": 2})"));
    EXPECT_EQ(board.tell(R"({"id": 9, "com": 11, "status": 1})"),
              parseJson(R"({"id": 9, "st": 0, "status": 1})"));
}

} // namespace
