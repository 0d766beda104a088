// The simulated board's item kinds, on a manual clock: what each telegram leaves in the item's
// state and what the board reports later on its own.
#include "SimulatedItems.h"
#include "SimulatedLevelMeter.h"
#include "SimulatedPower.h"
#include "SimulatedReading.h"
#include "core/support/JsonCodec.h"
#include "testkit/ManualClock.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace halvoro;
using boardsim::SimulatedItems;

namespace {

// Gives each test a set of items, a clock it moves by hand and a record of what the board says
// unasked. Answers to telegrams come back from tell(), while later changes land in reported, so a
// test can tell one from the other.
struct Board {
    explicit Board(const char* items) { simulated.load(parseJson(items)); }

    // The state the board answers the telegram with.
    Json tell(const char* telegram) {
        // The state is copied out, so an answer a test holds on to stays as it was when later
        // telegrams change the item. A null pointer becomes a null Json.
        const Json* state = simulated.apply(parseJson(telegram));
        return state ? *state : Json();
    }

    // The clock and the record must be declared before the items: members are built in this order,
    // and the items are handed the clock and a callback that writes to the record.
    halvoro::test::ManualClock clock;
    std::vector<Json> reported;
    // The callback holds this, so a copied or moved Board would go on reporting into the old one.
    SimulatedItems simulated{clock, [this](const Json& state) { reported.push_back(state); }};
};

TEST(SimulatedCurtain, RunsForItsTravelAndReportsWhereItStopped) {
    Board board(R"([{"id": 5, "kind": "curtain", "travelMs": 10000}])");
    EXPECT_EQ(*board.simulated.state(5), parseJson(R"({"id": 5, "position": 0, "state": 3})"))
        << "the kind and its travel are not part of the state";

    // In a curtain's telegrams 2 opens, 1 closes and 3 stops. The answer carries the new state at
    // once, while the position follows from the time the motor has run.
    EXPECT_EQ(board.tell(R"({"id": 5, "com": 2, "state": 2})")["state"], 2);
    board.clock.advance(4000);
    EXPECT_TRUE(board.reported.empty());
    const Json stopped = board.tell(R"({"id": 5, "com": 2, "state": 3})");
    EXPECT_EQ(stopped["state"], 3);
    // 4000 ms of a 10000 ms travel is 40 percent. The stop is answered directly, so nothing is
    // added to the reports.
    EXPECT_EQ(stopped["position"], 40);

    EXPECT_EQ(board.tell(R"({"id": 5, "com": 2, "state": 1})")["state"], 1);
    board.clock.advance(3999);
    EXPECT_TRUE(board.reported.empty()) << "closing from 40 % takes 4 s";
    board.clock.advance(1);
    ASSERT_EQ(board.reported.size(), 1u);
    // Reaching the end stops the motor by itself, and as no telegram asked for that, the board
    // reports it with state 3.
    EXPECT_EQ(board.reported[0], parseJson(R"({"id": 5, "position": 0, "state": 3})"));

    EXPECT_EQ(board.tell(R"({"id": 5, "com": 2, "state": 1})")["state"], 3)
        << "already closed: the motor does not run";
    // Twice the full travel: a run started from the closed position would have ended and been
    // reported by now.
    board.clock.advance(20000);
    EXPECT_EQ(board.reported.size(), 1u);
}

TEST(SimulatedCurtain, AReversalRunsBackFromWhereItIs) {
    Board board(R"([{"id": 5, "kind": "curtain", "travelMs": 1000, "position": 100}])");
    board.tell(R"({"id": 5, "com": 2, "state": 1})");
    board.clock.advance(300);
    // Closing for 300 of 1000 ms takes the curtain from 100 to 70. The reversal starts from there,
    // so it needs only another 300 ms to be fully open again, not a whole travel.
    EXPECT_EQ(board.tell(R"({"id": 5, "com": 2, "state": 2})")["position"], 70);
    board.clock.advance(300);
    ASSERT_EQ(board.reported.size(), 1u);
    EXPECT_EQ(board.reported[0]["position"], 100);
    // A telegram with com 7 asks for the state and moves nothing.
    EXPECT_EQ(board.tell(R"({"id": 5, "com": 7})")["state"], 3);
}

TEST(SimulatedCurtain, AnEditedItemsFileChangesItsStateNotItsSetUp) {
    const char* file = R"([{"id": 5, "kind": "curtain", "travelMs": 1000}])";
    Board board(file);
    // change() takes the items in the form of the file and returns the states that differ, so the
    // same file again gives an empty array.
    EXPECT_EQ(board.simulated.change(parseJson(file)), Json::array()) << "nothing changed";
    const Json changed = board.simulated.change(
        parseJson(R"([{"id": 5, "kind": "curtain", "travelMs": 1000, "position": 50}])"));
    // Only the state comes back, without kind or travelMs. The travel still applies to the next
    // run: from 50 to 100 percent is half of 1000 ms, hence the 500 ms below.
    EXPECT_EQ(changed, parseJson(R"([{"id": 5, "position": 50, "state": 3}])"));
    board.tell(R"({"id": 5, "com": 2, "state": 2})");
    board.clock.advance(500);
    ASSERT_EQ(board.reported.size(), 1u) << "the run starts where the edit left it";
    EXPECT_EQ(board.reported[0]["position"], 100);
}

TEST(SimulatedDoor, OpensStopsAndClosesAsStates) {
    Board board(R"([{"id": 6, "kind": "door"}])");
    // The rows run on one door and build on each other, so their order matters. The telegram's
    // "state" is kept as "st"; the unknown value 9 leaves the 1 of the row before, and a keyId is
    // added without touching "st".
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
    // The telegram's "status" becomes "st" at once, and "nextStatus" replaces it when the timer
    // runs out: still 1 after 499 ms, 0 after 500.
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
    // The keys are merged under their own names and only "com" is left out. "state" therefore
    // stands beside "st" here, where a door would have turned it into "st".
    EXPECT_EQ(board.tell(R"({"id": 8, "com": 2, "state": 2})"),
              parseJson(R"({"id": 8, "st": 0, "state": 2})"));
    EXPECT_EQ(board.tell(R"({"id": 9, "com": 11, "status": 1})"),
              parseJson(R"({"id": 9, "st": 0, "status": 1})"));
}

TEST(SimulatedItems, ATelegramItCannotReadLeavesTheStateAsItWas) {
    Board board(R"([{"id": 1, "kind": "dimLight"}, {"id": 2, "kind": "rgbLight"},
        {"id": 3, "kind": "fanCoil"}, {"id": 4, "kind": "thControl"}, {"id": 5, "kind": "touchKey"},
        {"id": 6, "kind": "swLight"}, {"id": 7, "kind": "security"}, {"id": 8, "st": 0},
        {"id": 9, "kind": "thermostat"}])");
    // Many rows pair a broken value with good ones, such as a text "st" with a "br" of 50. A
    // telegram has to be read in full before any of it is stored, or the good half would show up
    // in the state.
    const char* const unreadable[] = {
        R"({"id": 1, "com": 2, "st": "on", "br": 50})",
        R"({"id": 1, "com": 2, "st": 1, "br": "max"})",
        R"({"id": 1, "com": 13, "sen": {"id": 4, "st": 1, "timeout": "long"}})",
        R"({"id": 1, "com": "2", "st": 1})",
        R"({"id": 2, "com": 2, "a": 255, "r": "x", "g": 0, "b": 0, "mode": 1, "st": 1})",
        R"({"id": 2, "com": 15, "index": 1.5, "r": 1, "g": 2, "b": 3})",
        R"({"id": 3, "com": 2, "st": 1, "speed": "fast"})",
        R"({"id": 4, "com": 1, "st": 0, "isEnable": 1, "minValue": "low", "maxValue": 25.0})",
        R"({"id": 5, "com": 1, "config": 1, "onColor": "red"})",
        R"({"id": 5, "com": 1, "config": 1, "onColor": {"r": "ff", "g": 0, "b": 0}})",
        R"({"id": 5, "com": 5, "lockStatus": "all", "lockTimeout": 60000})",
        R"({"id": 5, "com": 5, "lockStatus": [1, "2"], "lockTimeout": 60000})",
        R"({"id": 5, "com": 2, "key": 99, "scene": "x"})",
        R"({"id": 6, "com": 27, "name": "n", "isOn": "yes", "days": 127, "hasNext": false,
            "first": {"sen": 0, "type": 0, "sign": 0, "minutes": 0, "key": 0, "st": 1}})",
        R"({"id": 6, "com": 27, "name": 7, "isOn": true, "days": 127, "hasNext": false})",
        R"({"id": 7, "com": 4, "status": 1, "zones": [{"id": "x", "status": 1}]})",
        R"({"id": 7, "com": 13, "code": "c", "name": "r", "enableKey": 1, "disableKey": 2})",
        R"({"id": 8, "com": 2, "st": "on"})",
        R"({"id": 9, "com": 1, "tempCal": "warm", "humCal": null})",
    };
    for (const char* telegram : unreadable) {
        // Taken before each telegram, because several rows go to the same item and the clock moves
        // between them.
        const Json kept = *board.simulated.state(parseJson(telegram)["id"].get<std::int64_t>());
        // Comparing the text is stricter than comparing the values: 40 and 40.0 are equal as Json
        // numbers but differ in the dump, and so does a changed order of keys.
        EXPECT_EQ(board.tell(telegram).dump(), kept.dump())
            << telegram << ": it reports the state it keeps";
        // Just over a minute also outlasts the 60000 ms of the lock telegrams above.
        board.clock.advance(61'000); // what the kinds do later, a schedule's minute among it
    }
    // Neither of the two schedule telegrams may have left an entry behind.
    EXPECT_EQ(board.tell(R"({"id": 6, "com": 29})")["schedule"]["list"], Json::array());

    // The telegrams as they are: a calibration leaves an offset alone with null.
    EXPECT_EQ(board.tell(R"({"id": 9, "com": 1, "tempCal": -3.0, "humCal": null})")["tempCal"], -3);
    EXPECT_EQ(board.tell(R"({"id": 1, "com": 2, "st": 1, "br": 40})")["br"], 40);
}

// A stair light starts as a fresh board reports one and keeps its output and settings as its
// telegrams carry them; the program keys of a settings telegram are no state of a light without
// programs. A telegram of another type, even for a key it does not hold yet, leaves its state as
// it was.
TEST(SimulatedItems, AStairLightTakesItsOutputAndSettingsOnlyInTheirTypes) {
    // Item 5 shows the values a light has when the file gives none; item 4 sets its own
    // effectsCount and is the one the telegrams below go to.
    Board board(R"([{"id": 4, "kind": "stair", "st": 0, "effectsCount": 12},
        {"id": 5, "kind": "stair"}])");
    // The state as a client reads it, whatever the order of its keys.
    const auto state = [&](const char* telegram) { return nlohmann::json(board.tell(telegram)); };
    // The colours reach 4294967295, which does not fit a signed 32-bit integer, so they need a
    // wider or unsigned type on their way through.
    const nlohmann::json fresh = parseJson(R"({"id": 5, "st": 0, "br": 100, "r": 255, "g": 255,
        "b": 255, "sensorState": 0, "stepDelay": 5, "timeout": 10000, "deactiveTime": 0,
        "on_br": 100, "off_br": 0, "on_color": 4294967295, "off_color": 4278190080, "effect": 0,
        "effectsCount": 20})");
    EXPECT_EQ(state(R"({"id": 5, "com": 7})"), fresh) << "the full state request's answer";
    nlohmann::json expected = fresh;
    // Item 4 differs from the fresh light only in its id and the 12 effects from the file.
    expected.update({{"id", 4}, {"effectsCount", 12}});
    // The program keys are checked although they are never stored: a programMode of 0 instead of
    // false, or a defaultProgram of 5 instead of text, refuses the whole telegram.
    const char* const unreadable[] = {
        R"({"id": 4, "com": 2, "st": 1, "br": 40.5, "r": 1, "g": 2, "b": 3})",
        R"({"id": 4, "com": 2, "st": 1, "br": 40, "r": "1", "g": 2, "b": 3})",
        R"({"id": 4, "com": 1, "sensorState": 0, "on_color": "red"})",
        R"({"id": 4, "com": 1, "sensorState": 0, "programMode": 0})",
        R"({"id": 4, "com": 1, "sensorState": 0, "defaultProgram": 5})",
        R"({"id": 4, "com": 1, "sensorState": 0, "effect": "3"})",
        R"({"id": 4, "com": 1, "stepDelay": 1.5})",
    };
    for (const char* telegram : unreadable)
        EXPECT_EQ(state(telegram), expected) << telegram;

    const char* settings =
        R"({"id": 4, "com": 1, "sensorState": 1, "stepDelay": 20, "timeout": 30000,
            "deactiveTime": 2000, "on_br": 90, "off_br": 10, "on_color": 4294901760,
            "off_color": 4278190080, "defaultProgram": "", "startProgram": "", "endProgram": "",
            "programMode": false, "effect": 4, "st": 0, "r": 255, "g": 254, "b": 253, "br": 90})";
    // The expected state is the settings telegram laid over the old state, less "com" and the four
    // program keys, which the light does not keep.
    expected.update(parseJson(settings));
    for (const char* key : {"com", "defaultProgram", "startProgram", "endProgram", "programMode"})
        expected.erase(key);
    EXPECT_EQ(state(settings), expected);
    // The telegram below also carries a sensorState of 0, which is left out here because the 1
    // from the settings must survive.
    expected.update(parseJson(R"({"st": 1, "br": 40, "r": 1, "g": 2, "b": 3})"));
    EXPECT_EQ(state(R"({"id": 4, "com": 2, "st": 1, "br": 40, "r": 1, "g": 2, "b": 3,
        "sensorState": 0})"),
              expected)
        << "an output telegram changes no setting";
}

TEST(SimulatedItems, TheKindIsHowTheBoardPlaysAnItemNotItsState) {
    Board board(R"([{"id": 1, "kind": "outlet"}, {"id": 2, "kind": "dimLight", "br": 10},
        {"id": 3, "kind": 7}])");
    // An outlet fills in the keys its file leaves out, among them 220 volts, whereas the dimLight
    // below holds just what it was given.
    EXPECT_EQ(*board.simulated.state(1), parseJson(R"({"id": 1, "st": 0, "delay": 0,
        "protected": 0, "volt": 220})"));
    EXPECT_EQ(board.tell(R"({"id": 2, "com": 2, "st": 1, "br": 40})"),
              parseJson(R"({"id": 2, "br": 40, "st": 1})"))
        << "a kind without rules of its own takes the telegram's keys";
    // A kind that is not text is dropped in the same way, and the item stays usable with its id
    // alone.
    EXPECT_EQ(*board.simulated.state(3), parseJson(R"({"id": 3})"));
    // An edited file may name another kind for an item; that must not leak "kind" into the state
    // either.
    board.simulated.change(parseJson(R"([{"id": 2, "kind": "outlet", "br": 60}])"));
    EXPECT_FALSE(board.simulated.state(2)->contains("kind"));
}

TEST(SimulatedOutlet, SwitchesAfterItsDelayAndCutsOutWhenProtected) {
    Board board(R"([{"id": 1, "kind": "outlet", "volt": 230}])");
    EXPECT_EQ(board.tell(R"({"id": 1, "com": 2, "st": 1, "delay": 0, "protected": 0})")["st"], 1);
    // com 10 only stores the delay, while com 2 switches. The "st" of 0 in this telegram is
    // therefore not carried out, and the outlet stays on.
    EXPECT_EQ(board.tell(R"({"id": 1, "com": 10, "st": 0, "delay": 50, "protected": 0})")["st"], 1)
        << "setting the delay switches nothing";
    EXPECT_EQ(board.tell(R"({"id": 1, "com": 2, "st": 0, "delay": 50, "protected": 0})")["st"], 1)
        << "the state reported at once is the one before the delay";
    // The switch is due 50 ms after the telegram, so 49 ms must pass in silence and the next one
    // brings the report.
    board.clock.advance(49);
    EXPECT_TRUE(board.reported.empty());
    board.clock.advance(1);
    ASSERT_EQ(board.reported.size(), 1u);
    EXPECT_EQ(board.reported.front()["st"], 0);
    board.clock.advance(500);
    EXPECT_EQ(board.reported.size(), 1u) << "a delay switches once";
    board.reported.clear();

    board.tell(R"({"id": 1, "com": 3, "st": 0, "delay": 50, "protected": 1})");
    board.tell(R"({"id": 1, "com": 10, "st": 0, "delay": 0, "protected": 1})");
    EXPECT_EQ(board.tell(R"({"id": 1, "com": 2, "st": 1, "delay": 0, "protected": 1})")["st"], 1);
    // The voltage comes in through an edited file, not a telegram. The cut-out is part of that
    // same change, so it is seen in the returned state.
    const Json changed = board.simulated.change(parseJson(R"([{"id": 1, "volt": 262}])"));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0]["st"], 0) << "the protection cut it out";
    EXPECT_EQ(board.tell(R"({"id": 1, "com": 2, "st": 1, "delay": 0, "protected": 1})")["st"], 0)
        << "and keeps it out while the voltage is unsafe";
    // At 225 volts the protected outlet takes the same telegram it refused at 262.
    board.simulated.change(parseJson(R"([{"id": 1, "volt": 225}])"));
    EXPECT_EQ(board.tell(R"({"id": 1, "com": 2, "st": 1, "delay": 0, "protected": 1})")["st"], 1);
}

TEST(SimulatedRgb, KeepsSlotsApartFromItsColourAndPlaysItsListInMultipleColours) {
    Board board(R"([{"id": 3, "kind": "rgbLight"}])");
    // com 15 stores a colour in one of the twelve slots, counted from 0, so index 1 is the second
    // and index 12 is already outside.
    const Json slot = board.tell(R"({"id": 3, "com": 15, "index": 1, "r": 9, "g": 8, "b": 7,
        "cn": 2})");
    EXPECT_EQ(slot["colors"][1], parseJson(R"({"r": 9, "g": 8, "b": 7})"));
    EXPECT_EQ(slot["r"], 255) << "storing a slot leaves the colour shown";
    EXPECT_EQ(slot["cn"], 2);
    EXPECT_EQ(
        board.tell(R"({"id": 3, "com": 15, "index": 12, "r": 1, "g": 1, "b": 1})")["colors"].size(),
        12u)
        << "a slot outside the list changes nothing";
    board.tell(R"({"id": 3, "com": 15, "index": 0, "r": 1, "g": 2, "b": 3})");

    // Mode 2 plays the stored colours, one every "swt" milliseconds, and "cn" tells how many of
    // them take part.
    board.tell(R"({"id": 3, "com": 2, "a": 255, "r": 50, "g": 50, "b": 50, "mode": 2, "st": 1,
        "swt": 400, "cn": 2})");
    board.clock.advance(399);
    EXPECT_TRUE(board.reported.empty());
    board.clock.advance(1);
    board.clock.advance(400);
    board.clock.advance(400);
    ASSERT_EQ(board.reported.size(), 3u);
    const auto colour = [](const Json& state) {
        return std::vector<Json>{state["r"], state["g"], state["b"]};
    };
    // The first step, at 400 ms, shows slot 0, the second slot 1, and with a "cn" of 2 the third
    // returns to slot 0. The other ten slots are never reached.
    EXPECT_EQ(colour(board.reported[0]), (std::vector<Json>{1, 2, 3}));
    EXPECT_EQ(colour(board.reported[1]), (std::vector<Json>{9, 8, 7}));
    EXPECT_EQ(colour(board.reported[2]), (std::vector<Json>{1, 2, 3}));

    board.tell(R"({"id": 3, "com": 2, "a": 255, "r": 5, "g": 5, "b": 5, "mode": 1, "st": 1,
        "swt": 400, "cn": 2})");
    // Long enough for five more steps at 400 ms, had mode 1 not ended the list.
    board.clock.advance(2000);
    EXPECT_EQ(board.reported.size(), 3u) << "one steady colour: the list rests";
    EXPECT_EQ(board.simulated.state(3)->value("r", -1), 5);
}

TEST(SimulatedTouchKey, KeepsItsSettingsScenesAndLocksUntilTheyEnd) {
    Board board(R"([{"id": 1, "kind": "touchKey", "keyBrightness": 60}])");
    Json state = board.tell(R"({"id": 1, "com": 1, "config": 4, "lockTimeout": 600000,
        "onColor": {"r": 1, "g": 2, "b": 3}, "offColor": {"r": 0, "g": 0, "b": 0},
        "logoColor": {"r": 0, "g": 0, "b": 0}, "keyBrightness": 40, "logoBrightness": 100,
        "all": false})");
    // The telegram's 40 replaces the 60 from the file. "config" and "all" steer the telegram and
    // are not kept.
    EXPECT_EQ(state["keyBrightness"], 40);
    EXPECT_EQ(state["onColor"], parseJson(R"({"r": 1, "g": 2, "b": 3})"));
    EXPECT_FALSE(state.contains("config"));
    EXPECT_FALSE(state.contains("all"));
    EXPECT_EQ(state["lockable"], 1);

    // com 2 sets a key's scene and com 4 its long scene. Both telegrams for key 3 end up in one
    // entry, and key 5, which gets only a long scene, has 0 for the other.
    board.tell(R"({"id": 1, "com": 2, "key": 3, "scene": 12})");
    board.tell(R"({"id": 1, "com": 4, "key": 3, "scene": 14})");
    board.tell(R"({"id": 1, "com": 4, "key": 5, "scene": 9})");
    EXPECT_EQ(board.simulated.state(1)->at("scenes"), parseJson(R"([{"key": 3, "scene": 12,
        "longScene": 14}, {"key": 5, "scene": 0, "longScene": 9}])"));

    state = board.tell(R"({"id": 1, "com": 5, "lockStatus": [1, 8], "lockTimeout": 60})");
    EXPECT_EQ(state["lockStatus"], parseJson("[1, 8]"));
    EXPECT_EQ(state["lockTimeout"], 60);
    // The lock timeout counts in milliseconds of the board's clock: at 59 the locks still hold, at
    // 60 the list is emptied and reported.
    board.clock.advance(59);
    EXPECT_TRUE(board.reported.empty());
    board.clock.advance(1);
    ASSERT_EQ(board.reported.size(), 1u);
    EXPECT_EQ(board.reported.front()["lockStatus"], Json::array()) << "the locks ended";
}

TEST(SimulatedTouchPanel, AComboPanelKeepsAndReportsTheListsItsConfigurationNames) {
    Board board(R"([{"id": 2, "kind": "touchPanel"}])");
    // The file names neither list, so both must start out as empty arrays for a client to read.
    EXPECT_EQ(board.tell(R"({"id": 2, "com": 7})"),
              parseJson(R"({"id": 2, "scenes": [], "favorites": []})"))
        << "the full state holds both lists";
    const Json state = board.tell(R"({"id": 2, "com": 1, "scenes": [{"id": "5", "name": "Night"}],
        "favorites": [1001, 1004]})");
    EXPECT_EQ(state, parseJson(R"({"id": 2, "scenes": [{"id": "5", "name": "Night"}],
        "favorites": [1001, 1004]})"));
    // The telegram is answered with the list kept from before, so a wrong type does not empty it.
    EXPECT_EQ(board.tell(R"({"id": 2, "com": 1, "favorites": "none"})")["favorites"],
              parseJson("[1001, 1004]"))
        << "a list that is none is not taken";
}

} // namespace

TEST(SimulatedLevelMeter, FillsAndDrainsAStepAtATimeAndReportsEachStep) {
    Board board(R"([{"id": 5, "kind": "levelMeter", "level": 98, "stepPercent": 1},
                    {"id": 6, "kind": "levelMeter", "stepPercent": 2}])");
    EXPECT_EQ((*board.simulated.state(6))["level"], 40) << "a tank starts part full";
    EXPECT_EQ((*board.simulated.state(6))["valid"], true);
    // Both tanks report into the same record, so their levels are picked out by id. The lambda
    // reads the record when called, not when it is made.
    const auto levelsOf = [&board](std::int64_t id) {
        std::vector<std::int64_t> levels;
        for (const Json& state : board.reported)
            if (state["id"] == id) levels.push_back(state["level"].get<std::int64_t>());
        return levels;
    };
    // Stops one millisecond short of the first step. The loop then adds just that millisecond in
    // its first round and whole steps afterwards, so each round ends exactly on a step.
    board.clock.advance(boardsim::SimulatedLevelMeter::kStepMs - 1);
    EXPECT_TRUE(board.reported.empty());
    for (int step = 0; step < 4; ++step)
        board.clock.advance(step == 0 ? 1 : boardsim::SimulatedLevelMeter::kStepMs);
    // From 98 in steps of 1 the tank reaches 100 on the second step and then drains. The other
    // rises from 40 by 2 a step and is at 48 after four.
    EXPECT_EQ(levelsOf(5), (std::vector<std::int64_t>{99, 100, 99, 98})) << "it turns at the top";
    EXPECT_EQ(levelsOf(6), (std::vector<std::int64_t>{42, 44, 46, 48}));
}

TEST(SimulatedPower, MainsWanderAroundTheirBaseAndTheBackupTakesOverOutsideTheLimits) {
    Board board(R"([{"id": 5, "kind": "power", "line": 230}])");
    EXPECT_EQ(board.tell(R"({"id": 5, "com": 17})"),
              parseJson(R"({"id": 5, "line": 230, "high": 250, "low": 180, "powerInUse": 1,
                            "state": 1, "backup": 0, "main": 230.0})"));
    std::vector<std::int64_t> lines;
    for (int step = 0; step < 3; ++step) {
        board.clock.advance(boardsim::SimulatedPower::kStepMs);
        // com 17 is the way to learn the line voltage, as its changes are not reported.
        lines.push_back(board.tell(R"({"id": 5, "com": 17})")["line"].get<std::int64_t>());
    }
    // These lie 2, 5 and 3 volts above the base of 230. The last one, 233, is the voltage the
    // limits below are measured against.
    EXPECT_EQ(lines, (std::vector<std::int64_t>{232, 235, 233}));
    EXPECT_TRUE(board.reported.empty()) << "a protector speaks when asked";

    // A "volt" is an offset from 220: added for the high limit, so 10 gives 230, and subtracted
    // for the low one, so -15 gives 235. With the line at 233 both of these put it outside, and
    // powerInUse turns to 2, the backup. The rows share one board, so the second must widen the
    // high limit again before the low one is tried.
    const struct {
        const char* telegram;
        const char* key;
        std::int64_t limit;
        std::int64_t inUse;
    } limits[] = {
        {R"({"id": 5, "com": 3, "volt": 10})", "high", 230, 2},
        {R"({"id": 5, "com": 3, "volt": 40})", "high", 260, 1},
        {R"({"id": 5, "com": 4, "volt": -15})", "low", 235, 2},
        {R"({"id": 5, "com": 4, "volt": 40})", "low", 180, 1},
    };
    for (const auto& c : limits) {
        const Json state = board.tell(c.telegram);
        EXPECT_EQ(state[c.key], c.limit) << c.telegram;
        EXPECT_EQ(state["powerInUse"], c.inUse) << c.telegram;
        // The clock stands still during these telegrams, so the mains keep the 233 of the last
        // step.
        EXPECT_EQ(state["main"], 233.0);
    }
}

TEST(SimulatedReading, ASensorsReadingWandersAboutItsBaseInItsOwnKindOfNumber) {
    Board board(R"([{"id": 5, "kind": "multimeter"}, {"id": 6, "kind": "rangeMeter"},
                    {"id": 7, "kind": "co2Sensor", "val": 800}])");
    // A single advance across three steps still yields three reports from each sensor, one for
    // each step passed.
    board.clock.advance(3 * boardsim::SimulatedReading::kStepMs);
    std::map<std::int64_t, std::vector<Json>> readings;
    // Sorts the reports by sensor; a state without "val" carries its reading in "distance".
    for (const Json& state : board.reported)
        readings[state["id"].get<std::int64_t>()].push_back(
            state.contains("val") ? state["val"] : state["distance"]);
    EXPECT_EQ(readings[5], (std::vector<Json>{231.5, 234.5, 233.0}));
    EXPECT_EQ(readings[6], (std::vector<Json>{124, 132, 128}));
    // Around 800 the offsets are 15, 45 and 30. The other two sensors move in the same proportions
    // with smaller steps, such as 124, 132 and 128.
    EXPECT_EQ(readings[7], (std::vector<Json>{815, 845, 830})) << "the file's whole base";
    // The comparisons above would accept 124.0 for 124, so the number type is checked on its own:
    // only the multimeter reads in fractions.
    for (const auto& [id, values] : readings)
        EXPECT_EQ(values[0].is_number_integer(), id != 5) << id;

    // A telegram's keys become the state; the wander goes on from the reading the board keeps.
    EXPECT_EQ(board.tell(R"({"id": 5, "com": 1, "type": 2, "ac": 0})")["type"], 2);
}
