// The rules the simulated board plays for kinds that do more than take a telegram's keys.
#include "SimulatedItems.h"
#include "core/support/JsonCodec.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;
using boardsim::SimulatedItems;

namespace {

struct Board {
    Board() : items([this](const Json& states) { later.push_back(states); }) {}
    Json apply(const char* telegram) {
        const Json* state = items.apply(parseJson(telegram));
        return state ? *state : Json();
    }

    std::vector<Json> later;
    SimulatedItems items;
};

TEST(SimulatedKinds, TheKindIsHowTheBoardPlaysAnItemNotItsState) {
    Board board;
    board.items.load(parseJson(R"([{"id": 1, "kind": "outlet"}, {"id": 2, "kind": "dimLight",
        "br": 10}, {"id": 3, "kind": 7}])"));
    EXPECT_EQ(*board.items.state(1), parseJson(R"({"id": 1, "st": 0, "delay": 0, "protected": 0,
        "volt": 220})"));
    EXPECT_EQ(board.apply(R"({"id": 2, "com": 2, "st": 1, "br": 40})"),
              parseJson(R"({"id": 2, "br": 40, "st": 1})"))
        << "a kind without rules of its own takes the telegram's keys";
    EXPECT_EQ(*board.items.state(3), parseJson(R"({"id": 3})"));
    board.items.change(parseJson(R"([{"id": 2, "kind": "outlet", "br": 60}])"));
    EXPECT_FALSE(board.items.state(2)->contains("kind"));
}

TEST(SimulatedKinds, AnOutletSwitchesAfterItsDelayAndCutsOutWhenProtected) {
    Board board;
    board.items.load(parseJson(R"([{"id": 1, "kind": "outlet", "volt": 230}])"));
    EXPECT_EQ(board.apply(R"({"id": 1, "com": 2, "st": 1, "delay": 0, "protected": 0})")["st"], 1);
    EXPECT_EQ(board.apply(R"({"id": 1, "com": 10, "st": 0, "delay": 50, "protected": 0})")["st"], 1)
        << "setting the delay switches nothing";
    EXPECT_EQ(board.apply(R"({"id": 1, "com": 2, "st": 0, "delay": 50, "protected": 0})")["st"], 1)
        << "the state reported at once is the one before the delay";
    ASSERT_TRUE(QTest::qWaitFor([&board] { return !board.later.empty(); }, 2000));
    EXPECT_EQ(board.later.front()[0]["st"], 0);
    board.later.clear();

    board.apply(R"({"id": 1, "com": 3, "st": 0, "delay": 50, "protected": 1})");
    board.apply(R"({"id": 1, "com": 10, "st": 0, "delay": 0, "protected": 1})");
    EXPECT_EQ(board.apply(R"({"id": 1, "com": 2, "st": 1, "delay": 0, "protected": 1})")["st"], 1);
    const Json changed = board.items.change(parseJson(R"([{"id": 1, "volt": 262}])"));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0]["st"], 0) << "the protection cut it out";
    EXPECT_EQ(board.apply(R"({"id": 1, "com": 2, "st": 1, "delay": 0, "protected": 1})")["st"], 0)
        << "and keeps it out while the voltage is unsafe";
    board.items.change(parseJson(R"([{"id": 1, "volt": 225}])"));
    EXPECT_EQ(board.apply(R"({"id": 1, "com": 2, "st": 1, "delay": 0, "protected": 1})")["st"], 1);
}

TEST(SimulatedKinds, ATouchKeyPanelKeepsItsSettingsScenesAndLocksUntilTheyEnd) {
    Board board;
    board.items.load(parseJson(R"([{"id": 1, "kind": "touchKey", "keyBrightness": 60}])"));
    Json state = board.apply(R"({"id": 1, "com": 1, "config": 4, "lockTimeout": 600000,
        "onColor": {"r": 1, "g": 2, "b": 3}, "offColor": {"r": 0, "g": 0, "b": 0},
        "logoColor": {"r": 0, "g": 0, "b": 0}, "keyBrightness": 40, "logoBrightness": 100,
        "all": false})");
    EXPECT_EQ(state["keyBrightness"], 40);
    EXPECT_EQ(state["onColor"], parseJson(R"({"r": 1, "g": 2, "b": 3})"));
    EXPECT_FALSE(state.contains("config"));
    EXPECT_FALSE(state.contains("all"));
    EXPECT_EQ(state["lockable"], 1);

    board.apply(R"({"id": 1, "com": 2, "key": 3, "scene": 12})");
    state = board.apply(R"({"id": 1, "com": 4, "key": 3, "scene": 14})");
    board.apply(R"({"id": 1, "com": 4, "key": 5, "scene": 9})");
    EXPECT_EQ(board.items.state(1)->at("scenes"), parseJson(R"([{"key": 3, "scene": 12,
        "longScene": 14}, {"key": 5, "scene": 0, "longScene": 9}])"));

    state = board.apply(R"({"id": 1, "com": 5, "lockStatus": [1, 8], "lockTimeout": 60})");
    EXPECT_EQ(state["lockStatus"], parseJson("[1, 8]"));
    EXPECT_EQ(state["lockTimeout"], 60);
    ASSERT_TRUE(QTest::qWaitFor([&board] { return !board.later.empty(); }, 2000));
    EXPECT_EQ(board.later.front()[0]["lockStatus"], Json::array()) << "the locks ended";
}

} // namespace
