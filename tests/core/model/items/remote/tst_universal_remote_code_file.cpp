/*
 * Runs a universal remote item against a simulated board and checks what passes between the two:
 * codes and the file transfers they lead to, learn replies, captured keys, and the state of an air
 * conditioner. A test starts the world, takes the item out of the building and calls it, while
 * lambdas on its signals collect the answers in local vectors. Answers arrive through the event
 * loop, so expectations on them follow a waitUntil on a queue, a list or a vector. The cases of a
 * table run in order on one item and one board, so what a case leaves behind is part of the next
 * one's starting point.
 */
#include "SimulatedUniversalRemote.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/SimulatedBoardWorld.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace halvoro;

namespace {

// The board's item and the app's item record both carry this id, which ties the two ends together.
constexpr std::int64_t kRemoteId = 3101;

class UniversalRemoteCodeFile : public ::testing::Test, protected test::SimulatedBoardWorld {
protected:
    // The item on a board that plays a universal remote's rules.
    void startWithRemote() {
        // Filled before start, together with the item record for the same id that start receives,
        // so that both ends know the remote.
        boardItems = Json::array({Json{{"id", kRemoteId}, {"kind", "universalIrRemote"}}});
        // A fatal assertion inside start only leaves start itself; the macro makes this helper
        // stop too, and the tests wrap the helper in the same way.
        ASSERT_NO_FATAL_FAILURE(start(test::BoardRoute::UdpWithKeys, {}, true,
                                      Json::array({test::LinkWorld::itemRecord(
                                          kRemoteId, 100, ItemTypes::universalIrRemote)})));
        // The cast gives null when the item is absent or of another type, so the assertion below
        // has to come before any use of it.
        item = std::dynamic_pointer_cast<UniversalRemote>(world->building().findItem(kRemoteId));
        ASSERT_TRUE(item);
        tv.freq = 38000;
    }

    std::shared_ptr<UniversalRemote> item;
    URRemote tv{10, kRemoteId, "TV"};
};

// Counts up from 300, so 3 entries give 300, 301, 302. Equal lengths give equal codes, which means
// a repeated send differs from the one before only in its options.
std::vector<std::int64_t> rawCodeOf(std::size_t entries) {
    std::vector<std::int64_t> code(entries);
    std::iota(code.begin(), code.end(), 300);
    return code;
}

TEST_F(UniversalRemoteCodeFile, TheBoardsCodeRequestIsAnsweredWithTheStoredCodeFile) {
    ASSERT_NO_FATAL_FAILURE(startWithRemote());
    const std::vector<std::int64_t> code = rawCodeOf(150);
    SendCodeOptions press;
    press.keyId = 9;

    // Too long for a telegram: the board gets the bare command and asks for the code.
    item->sendCode(tv, code, true, press);
    // Checked before the event loop gets to run again: the command is still queued here, and its
    // fields are needed to build the expected file.
    ASSERT_EQ(item->sendQueue.size(), 1u);
    Json stored = Json::object();
    stored["id"] = kRemoteId;
    stored["com"] = 6;
    // Starts from id and com and then takes over the fields of the queued command; a field of the
    // same name would replace the value set above.
    for (const auto& [key, value] : item->sendQueue[0].items())
        stored[key] = value;

    ASSERT_TRUE(test::waitUntil([&] { return item->sendQueue.empty(); }))
        << "dropped once the transfer ended";
    const auto file = simulator->fileStore().get(QStringLiteral("/0:/rawRemote"));
    ASSERT_TRUE(file.has_value());
    // The comparison is on the exact bytes, with one closing NUL. That byte is built by count
    // because a "\0" literal appended as a C string would add nothing.
    EXPECT_EQ(file->toStdString(), stored.dump() + std::string(1, '\0'));
    ASSERT_TRUE(test::waitUntil([&] { return app().fileTransfers().list().empty(); }));
}

// The queue carries over between the rows. The first code is asked for and leaves it (0), the
// repeat stays (1), the relearned key and the cooling code are asked for and leave (1, 1), the
// repeated cooling code and the short one stay (2, 3), and the test code adds nothing (3).
TEST_F(UniversalRemoteCodeFile, TheBoardAsksOnceForEachCodeItLacksAndAcknowledgesEveryCode) {
    ASSERT_NO_FATAL_FAILURE(startWithRemote());
    std::vector<std::int64_t> statuses;
    QObject::connect(&*item, &UniversalRemote::sendStatusChanged, &*item,
                     [&](std::int64_t status) { statuses.push_back(status); });
    // Key id and v together tell the board's copies apart: key 9 with v 2 is asked for again
    // although key 9 with v 1 is already there.
    const auto keyPress = [](std::int64_t keyId, std::int64_t v) {
        SendCodeOptions options;
        options.keyId = keyId;
        options.v = v;
        return options;
    };
    // Has no key id; the remote id and the settings stand in for it, so sending the same ones
    // again finds the board's copy.
    SendCodeOptions cooling;
    cooling.ac = true;
    cooling.remoteId = 7;
    cooling.temp = 24;
    SendCodeOptions tested;
    tested.test = true;
    const struct {
        const char* name;
        SendCodeOptions options;
        std::size_t entries;
        bool askedFor; // the board asked for the code, which then left the queue
        // The size of the whole queue after the case, including what earlier cases left in it.
        std::size_t queued;
    } cases[] = {
        {"a long raw key the board lacks", keyPress(9, 1), 150, true, 0},
        {"the same key again: the board plays its copy", keyPress(9, 1), 150, false, 1},
        {"the key learned anew", keyPress(9, 2), 150, true, 1},
        {"an air conditioner's code the board lacks", cooling, 120, true, 1},
        {"the same settings again", cooling, 120, false, 2},
        {"a short code: sent whole", keyPress(4, 1), 99, false, 3},
        {"a long test code: written as the file", tested, 101, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an acknowledgement from the previous case would satisfy the wait at once.
        statuses.clear();
        // The simulator's count runs on through the whole test, so only its growth during a case
        // says whether a file was written.
        const int requestsBefore = simulator->received(CommandTypes::COMM_FTP_START);
        item->sendCode(tv, rawCodeOf(c.entries), true, c.options);
        // Acknowledgement, queue and transfer list can settle at different moments, so the wait
        // ends only when all three hold together.
        ASSERT_TRUE(test::waitUntil([&] {
            return std::count(statuses.begin(), statuses.end(), UniversalRemote::acknowledged) &&
                   item->sendQueue.size() == c.queued && app().fileTransfers().list().empty();
        })) << "queued "
            << item->sendQueue.size();
        const bool written = simulator->received(CommandTypes::COMM_FTP_START) > requestsBefore;
        // A test code is written as a file without the board asking for it, hence the second half
        // of the condition.
        EXPECT_EQ(written, c.askedFor || c.options.test);
    }
}

TEST_F(UniversalRemoteCodeFile, LearningIsRepliedAndAKeyPressedAtTheBoardIsCaptured) {
    ASSERT_NO_FATAL_FAILURE(startWithRemote());
    std::vector<std::string> heard;
    std::vector<std::int64_t> captured;
    // A reply without an enable field would be recorded as "learn null" and fail the comparison at
    // the end.
    QObject::connect(&*item, &UniversalRemote::learnReplied, &*item, [&](const Json& reply) {
        heard.push_back("learn " + reply.value("enable", Json()).dump());
    });
    QObject::connect(&*item, &UniversalRemote::captured, &*item,
                     [&](const Json&, const std::vector<std::int64_t>& code) {
                         heard.push_back("captured");
                         captured = code;
                     });

    item->setLearn(tv, true, true);
    // Switching learning on brings two events, the reply and the simulator's own key press. Both
    // must be in before learning is switched off again.
    ASSERT_TRUE(test::waitUntil([&] { return heard.size() == 2; }));
    item->setLearn(tv, false, true);
    ASSERT_TRUE(test::waitUntil([&] { return heard.size() == 3; }));

    EXPECT_EQ(heard, (std::vector<std::string>{"learn true", "captured", "learn false"}));
    EXPECT_EQ(captured,
              std::vector<std::int64_t>(std::begin(boardsim::SimulatedUniversalRemote::kPressedKey),
                                        std::end(boardsim::SimulatedUniversalRemote::kPressedKey)));
}

TEST_F(UniversalRemoteCodeFile, AnAirConditionersPlayedCodeIsTheStateTheBoardReports) {
    // Starts the world itself rather than through startWithRemote, because the board's item needs
    // a temperature here.
    boardItems =
        Json::array({Json{{"id", kRemoteId}, {"kind", "universalIrRemote"}, {"temperature", 27}}});
    ASSERT_NO_FATAL_FAILURE(start(
        test::BoardRoute::UdpWithKeys, {}, true,
        Json::array({test::LinkWorld::itemRecord(kRemoteId, 100, ItemTypes::universalIrRemote)})));
    item = std::dynamic_pointer_cast<UniversalRemote>(world->building().findItem(kRemoteId));
    ASSERT_TRUE(item);
    std::vector<std::int64_t> statuses;
    QObject::connect(&*item, &UniversalRemote::sendStatusChanged, &*item,
                     [&](std::int64_t status) { statuses.push_back(status); });
    std::vector<Json> reported;
    QObject::connect(&*item, &UniversalRemote::acStateReported, &*item,
                     [&](const Json& ac) { reported.push_back(ac); });
    // Clears the earlier reports first, so the returned state answers this request. It uses EXPECT
    // because the ASSERT macros return void and cannot stand in a lambda that returns a value; on
    // a timeout the caller gets a null Json, which matches none of the expected states.
    const auto askedState = [&](std::int64_t remoteId) {
        reported.clear();
        item->sendURRemoteStateRequest(remoteId);
        EXPECT_TRUE(test::waitUntil([&] { return !reported.empty(); }));
        return reported.empty() ? Json() : reported.back();
    };
    // Mode, fan and swing are the same for each case; temperature and st vary, so a state left
    // over from the previous case would be noticed.
    const auto acCode = [](std::int64_t remoteId, std::int64_t temp, std::int64_t st) {
        SendCodeOptions options;
        options.ac = true;
        options.remoteId = remoteId;
        options.mode = 4;
        options.fan = 2;
        options.swing = true;
        options.temp = temp;
        options.st = st;
        return options;
    };

    EXPECT_EQ(askedState(7), (Json{{"valid", false}})) << "no code played for it yet";
    EXPECT_EQ(item->temperature, 27) << "the room's temperature comes with it";
    const struct {
        const char* name;
        std::size_t entries;
        std::int64_t temp;
        std::int64_t st;
    } cases[] = {
        {"a short code, played at once", 20, 24, 1},
        {"a long raw code, played once the board had it written", 150, 25, 1},
        {"switched off", 20, 25, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        statuses.clear();
        item->sendCode(tv, rawCodeOf(c.entries), true, acCode(7, c.temp, c.st));
        ASSERT_TRUE(test::waitUntil([&] {
            return std::count(statuses.begin(), statuses.end(), UniversalRemote::acknowledged) &&
                   app().fileTransfers().list().empty();
        }));
        // The option st is a number but the report gives a boolean. Switching off still leaves a
        // valid state: the last case expects temperature 25 with st false.
        EXPECT_EQ(askedState(7), (Json{{"valid", true},
                                       {"temp", c.temp},
                                       {"mode", 4},
                                       {"fan", 2},
                                       {"swing", true},
                                       {"st", c.st == 1}}));
    }
    EXPECT_EQ(askedState(8), (Json{{"valid", false}})) << "each remote has its own";
}

} // namespace

namespace {

// Presses 1 and 4 fall outside learning and must leave no trace; presses 2 and 3 fall inside and
// must come in that order.
TEST_F(UniversalRemoteCodeFile, KeysPressedAtTheBoardAreCapturedInTurnOnlyWhileItLearns) {
    ASSERT_NO_FATAL_FAILURE(startWithRemote());
    std::vector<std::string> heard;
    QObject::connect(&*item, &UniversalRemote::learnReplied, &*item, [&](const Json& reply) {
        heard.push_back("learn " + reply.value("enable", Json()).dump());
    });
    QObject::connect(&*item, &UniversalRemote::captured, &*item,
                     [&](const Json& capture, const std::vector<std::int64_t>& code) {
                         heard.push_back(Json(code).dump() + " raw " +
                                         capture.value("isRaw", Json()).dump());
                     });
    // The second number marks the press, so the recorded text tells which one was captured.
    const auto press = [&](std::int64_t last) {
        simulator->pressRemoteKey(kRemoteId, Json{{"data", {9000, last}}, {"isRaw", true}});
    };
    // The simulator's own key press carries no isRaw field, so the lookup above falls back to
    // null.
    const std::string pressedKey =
        Json(std::vector<std::int64_t>(std::begin(boardsim::SimulatedUniversalRemote::kPressedKey),
                                       std::end(boardsim::SimulatedUniversalRemote::kPressedKey)))
            .dump() +
        " raw null";

    press(1);
    item->setLearn(tv, true, true);
    ASSERT_TRUE(test::waitUntil([&] { return heard.size() == 2; }));
    press(2);
    press(3);
    ASSERT_TRUE(test::waitUntil([&] { return heard.size() == 4; }));
    item->setLearn(tv, false, true);
    ASSERT_TRUE(test::waitUntil([&] { return heard.size() == 5; }));
    // Nothing is awaited after this press. If it were captured, "[9000,4] raw true" would turn up
    // in the list and the final comparison would fail.
    press(4);
    item->setLearn(tv, true, true);
    ASSERT_TRUE(test::waitUntil([&] { return heard.size() == 7; }));

    EXPECT_EQ(heard, (std::vector<std::string>{"learn true", pressedKey, "[9000,2] raw true",
                                               "[9000,3] raw true", "learn false", "learn true",
                                               pressedKey}));
}

} // namespace
