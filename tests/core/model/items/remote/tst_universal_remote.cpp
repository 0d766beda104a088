/*
 * Checks the universal remote item in both directions: codes going out as telegrams or as a file,
 * and captures, replies and acknowledgements coming in. A press through sendCode leaves its packet
 * in sendQueue; when the board then sends com 6, onUpdateItem finds the packet there, writes it to
 * a file and drops it once the transfer ends. In the fixture nothing ends by itself: the tests
 * finish uploads with endUpload and move time through the world's clock. The last test has a world
 * of its own and looks at a recorded scene.
 */
#include "core/link/FtpData.h"
#include "core/model/User.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"
#include "core/model/scenario/Scenario.h"
#include "core/protocol/telegram/SEND_IR_KEY_CODE.h"
#include "testkit/ItemSenderCases.h"
#include "testkit/ItemWorld.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>

using namespace halvoro;
using test::ItemWorld;

namespace {

constexpr auto kIr = ItemTypes::universalIrRemote;
constexpr auto kRf = ItemTypes::universalRfRemote;
// A long code under test and a code the board asks for are written to this same path, so two of
// them can't be under way at once.
constexpr char kRawRemote[] = "/0:/rawRemote";

// Counts up from 1, so that a lost or swapped entry shows in a comparison, and codes of different
// lengths are never equal.
std::vector<std::int64_t> codeOf(std::size_t entries) {
    std::vector<std::int64_t> code(entries);
    std::iota(code.begin(), code.end(), 1);
    return code;
}

SendCodeOptions key(std::int64_t keyId) {
    SendCodeOptions options;
    options.keyId = keyId;
    return options;
}

// An air-conditioner code of remote 7.
SendCodeOptions acCode(std::int64_t temp) {
    // The key id is left at its default: the board asks for such a code by remote, fan, mode, st
    // and temperature instead.
    SendCodeOptions options;
    options.ac = true;
    options.remoteId = 7;
    options.fan = 1;
    options.mode = 2;
    options.temp = temp;
    return options;
}

class UniversalRemoteTest : public ::testing::Test {
protected:
    // Each of these fields is given a value, so that the packet test can see it arrive in the
    // telegram. The type is left at its default, which goes out as 1.
    UniversalRemoteTest() {
        tv.freq = 38000;
        tv.opt = 1;
        tv.header = {9000, 4500};
        tv.footer = {560};
        tv.one = {560, 1690};
        tv.zero = {560, 560};
        tv.bits = 32;
        tv.hasFooter = true;
    }

    std::shared_ptr<UniversalRemote> remote(ItemTypes kind = kIr) {
        return world.item<UniversalRemote>(kind);
    }
    std::vector<Json> telegrams() const { return world.app.sent.packets(); }
    // The file transfers running, which the recording router keeps from ending.
    const std::vector<std::shared_ptr<FtpData>>& uploads() {
        return world.app.app.fileTransfers().list();
    }
    // The JSON text written, without the zero byte the transfer adds.
    Json uploadedJson(std::size_t index = 0) {
        QByteArray bytes = uploads().at(index)->data;
        EXPECT_TRUE(bytes.endsWith('\0'));
        bytes.chop(1);
        return parseJson(bytes.toStdString());
    }
    // Ends the oldest running transfer with the given result, in place of the board. One must be
    // running, since front is not checked.
    void endUpload(std::int64_t result) {
        world.app.app.fileTransfers().complete(*uploads().front(), result);
    }
    void reply(const std::shared_ptr<UniversalRemote>& item, Json json) {
        json["id"] = item->id;
        item->onUpdateItem(json);
    }
    std::vector<std::int64_t> queuedKeyIds(const UniversalRemote& item) {
        std::vector<std::int64_t> ids;
        for (const Json& packet : item.sendQueue)
            ids.push_back(packet.at("keyId").get<std::int64_t>());
        return ids;
    }

    ItemWorld world;
    URRemote tv{10, test::itemIdOf(kIr), "TV"};
};

// Below 100 entries a raw IR code travels in its telegram. From 100 on a press sends com 5 without
// the code, while a test must send the code itself: still by telegram at exactly 100 entries, as a
// file from 101. Raw RF codes and decoded codes stay in the telegram even with 500 entries.
TEST_F(UniversalRemoteTest, ALongRawIrCodeTravelsBareWhenPressedAndAsAFileWhenTested) {
    const struct {
        const char* name;
        ItemTypes kind;
        bool isRaw;
        std::size_t entries;
        bool test;
        std::int64_t com; // 0: written as the raw code file
        bool withData;
    } cases[] = {
        {"a raw IR code of 99 pressed", kIr, true, 99, false, 3, true},
        {"of 100 pressed: the board plays its own copy", kIr, true, 100, false, 5, false},
        {"of 100 tested", kIr, true, 100, true, 3, true},
        {"of 101 tested: too long for a telegram", kIr, true, 101, true, 0, true},
        {"a raw RF code of 500 pressed", kRf, true, 500, false, 3, true},
        {"a raw RF code of 500 tested", kRf, true, 500, true, 3, true},
        {"a decoded code of 500 pressed", kIr, false, 500, false, 3, true},
        {"a decoded code of 500 tested", kIr, false, 500, true, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = remote(c.kind);
        // The queue, the sent telegrams and the transfers are emptied first, so that the counts
        // below belong to this case alone.
        item->sendQueue.clear();
        world.app.sent.clear();
        world.app.app.fileTransfers().removeAllButMusic();
        const std::vector<std::int64_t> code = codeOf(c.entries);
        int callbacks = 0;
        SendCodeOptions options = key(42);
        options.test = c.test;
        options.callback = [&] { ++callbacks; };

        item->sendCode(tv, code, c.isRaw, options);

        if (c.com == 0) {
            EXPECT_TRUE(telegrams().empty());
            ASSERT_EQ(uploads().size(), 1u);
            EXPECT_EQ(uploads()[0]->path, kRawRemote);
            const Json file = uploadedJson();
            // The file says com 3 with the data, just as the telegram would, but the packet
            // doesn't enter the queue.
            EXPECT_EQ(file["id"], item->id);
            EXPECT_EQ(file["com"], 3);
            EXPECT_EQ(file["data"], Json(code));
            EXPECT_TRUE(item->sendQueue.empty());
            EXPECT_EQ(callbacks, 0) << "the callback waits for the transfer's end";
            endUpload(FtpResult::ok);
            EXPECT_EQ(callbacks, 1);
            continue;
        }
        EXPECT_TRUE(uploads().empty());
        ASSERT_EQ(telegrams().size(), 1u);
        const Json sent = telegrams()[0];
        EXPECT_EQ(sent["com"], c.com);
        EXPECT_EQ(sent.contains("data"), c.withData);
        ASSERT_EQ(item->sendQueue.size(), 1u);
        // After a com 5 telegram the queue is where the code can still be found if the board asks
        // for it, so it has to be there even when the telegram left it out.
        EXPECT_EQ(item->sendQueue[0]["data"], Json(code)) << "queued with its code either way";
        // With a telegram the callback has run by the time sendCode returns; nothing is waited
        // for.
        EXPECT_EQ(callbacks, 1);
    }
}

// The first case fixes the defaults, among them temp 16, st 1 and duration 1000. The second gives
// each option a value other than its default, so one that is not passed on shows; the long click
// turns duration into 6000.
TEST_F(UniversalRemoteTest, TheKeyPacketCarriesTheRemotesFormatAndTheCallsValues) {
    const auto item = remote();
    SendCodeOptions acLongPress = acCode(24);
    acLongPress.keyId = 5;
    acLongPress.v = 3;
    acLongPress.swing = true;
    acLongPress.st = 0;
    acLongPress.longClicked = true;
    URRemote radio = tv;
    // The type sent is that of the remote record, not of the item: this record goes out as 2
    // through an IR item.
    radio.type = RemoteType::RF;
    test::expectSent(
        world.app.sent,
        {
            {"a short press with every default",
             [&] {
                 item->sendCode(tv, {1, 0, 1}, false);
             },
             kIr,
             {R"({"com": 3, "freq": 38000, "opt": 1, "header": [9000, 4500], "footer": [560],
                 "one": [560, 1690], "zero": [560, 560], "bits": 32, "hasFooter": true,
                 "isRaw": false, "ac": false, "keyId": 0, "v": 0, "remoteId": 0, "fan": 0,
                 "mode": 0, "temp": 16, "swing": false, "st": 1, "duration": 1000, "type": 1,
                 "data": [1, 0, 1]})"}},
            {"a long press of an air conditioner's key on an RF remote record",
             [&] { item->sendCode(radio, {7}, true, acLongPress); },
             kIr,
             {R"({"com": 3, "freq": 38000, "opt": 1, "header": [9000, 4500], "footer": [560],
                 "one": [560, 1690], "zero": [560, 560], "bits": 32, "hasFooter": true,
                 "isRaw": true, "ac": true, "keyId": 5, "v": 3, "remoteId": 7, "fan": 1,
                 "mode": 2, "temp": 24, "swing": true, "st": 0, "duration": 6000, "type": 2,
                 "data": [7]})"}},
        });
}

TEST_F(UniversalRemoteTest, TheQueueKeepsTheLastSixPresses) {
    const auto item = remote();
    for (std::int64_t press = 1; press <= 7; ++press)
        item->sendCode(tv, {press}, false, key(press));
    // Oldest first: the seventh press pushed out the first, and the others kept their order.
    EXPECT_EQ(queuedKeyIds(*item), (std::vector<std::int64_t>{2, 3, 4, 5, 6, 7}));
}

// The packet leaves the queue however the transfer ends, be it ok, timed out or refused. A request
// whose settings differ in one value, such as temp 25 against 24, matches nothing and changes
// nothing.
TEST_F(UniversalRemoteTest, ACodeRequestWritesTheQueuedCodeAndDropsItWhenTheTransferEnds) {
    const auto item = remote();
    // Index 0 is to be found by its key, index 1 by the air conditioner's settings; the match
    // column refers to these positions.
    item->sendCode(tv, codeOf(120), true, key(2));
    item->sendCode(tv, {5, 6}, false, acCode(24));
    const std::vector<Json> queued = item->sendQueue;
    ASSERT_EQ(queued.size(), 2u);
    const struct {
        const char* name;
        const char* request;
        std::optional<std::size_t> match; // index in the queue
        std::int64_t end;                 // how the transfer ends
    } cases[] = {
        {"by key", R"({"com": 6, "keyId": 2})", 0, FtpResult::ok},
        {"by the conditioner's settings", R"({"com": 6, "remoteId": 7, "fan": 1, "mode": 2,
           "st": 1, "temp": 24})",
         1, FtpResult::timedOut},
        {"a key of the board's refusal", R"({"com": 6, "keyId": 2})", 0, 5},
        {"another set temperature", R"({"com": 6, "remoteId": 7, "fan": 1, "mode": 2, "st": 1,
           "temp": 25})",
         std::nullopt, 0},
        {"a key not pressed", R"({"com": 6, "keyId": 3})", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have taken a packet out, so both are put back.
        item->sendQueue = queued;
        world.app.sent.clear();
        item->onUpdateItem(parseJson(c.request));
        EXPECT_TRUE(telegrams().empty()) << "never a telegram";
        if (!c.match) {
            EXPECT_TRUE(uploads().empty());
            EXPECT_EQ(item->sendQueue, queued);
            continue;
        }
        ASSERT_EQ(uploads().size(), 1u);
        EXPECT_EQ(uploads()[0]->path, kRawRemote);
        // Built in the order the file must have: id, com, then the fields of the queued packet as
        // they stand there. Json keeps the order of insertion, so comparing the dumped texts
        // checks the order too.
        Json stored = Json::object();
        stored["id"] = item->id;
        stored["com"] = 6;
        for (const auto& [name, value] : queued[*c.match].items())
            stored[name] = value;
        EXPECT_EQ(uploadedJson().dump(), stored.dump()) << "keys in order";
        EXPECT_EQ(item->sendQueue, queued) << "kept until the transfer ends";
        endUpload(c.end);
        std::vector<Json> rest = queued;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(*c.match));
        EXPECT_EQ(item->sendQueue, rest);

        // The match was the only one for this request, so asking again must start no transfer.
        item->onUpdateItem(parseJson(c.request));
        EXPECT_TRUE(uploads().empty()) << "a second request finds nothing";
    }
}

// Keys pressed fast: the board asks for a code while the last one is still being written. Each
// request is answered in turn once the file before it is through; refused, its press was lost.
TEST_F(UniversalRemoteTest, CodeRequestsWhileACodeIsWrittenAreAnsweredInTurn) {
    const auto item = remote();
    // The codes have 102, 103 and 104 entries: raw and long enough to go out without their data,
    // which is when the board has to ask.
    for (const std::int64_t press : {2, 3, 4})
        item->sendCode(tv, codeOf(100 + std::size_t(press)), true, key(press));
    // All four requests come in before any transfer has ended. Key 9 is in no packet and must not
    // hold up the requests behind it.
    for (const char* request : {R"({"com": 6, "keyId": 2})", R"({"com": 6, "keyId": 9})",
                                R"({"com": 6, "keyId": 3})", R"({"com": 6, "keyId": 4})"})
        item->onUpdateItem(parseJson(request));
    std::vector<Json> written;
    // Ending a transfer lets the next request start its own, so the loop runs until no request is
    // left to answer.
    while (!uploads().empty()) {
        ASSERT_EQ(uploads().size(), 1u) << "one code file at a time";
        written.push_back(uploadedJson()["keyId"]);
        endUpload(FtpResult::ok);
    }
    EXPECT_EQ(written, (std::vector<Json>{2, 3, 4}))
        << "in the order asked, the unknown key passed";
    EXPECT_TRUE(item->sendQueue.empty());
}

// There are two packets for key 2 and two with the same air conditioner settings. The newer of
// each pair is written, the code of 130 entries and {7, 8}; the older ones, with v 1 and {5, 6},
// stay in the queue.
TEST_F(UniversalRemoteTest, ACodeRequestTakesTheNewestMatchingPacket) {
    const auto item = remote();
    SendCodeOptions before = key(2);
    before.v = 1;
    SendCodeOptions relearned = key(2);
    relearned.v = 2;
    item->sendCode(tv, codeOf(120), true, before);
    item->sendCode(tv, codeOf(130), true, relearned);
    item->sendCode(tv, {5, 6}, false, acCode(24));
    item->sendCode(tv, {7, 8}, false, acCode(24));

    for (const char* request : {R"({"com": 6, "keyId": 2})", R"({"com": 6, "remoteId": 7,
           "fan": 1, "mode": 2, "st": 1, "temp": 24})"}) {
        SCOPED_TRACE(request);
        item->onUpdateItem(parseJson(request));
        ASSERT_EQ(uploads().size(), 1u);
        const Json file = uploadedJson();
        // The ac field in the file tells which of the two requests it answers.
        EXPECT_EQ(file["data"], file["ac"] == true ? Json({7, 8}) : Json(codeOf(130)))
            << "the code the board was just told to play";
        endUpload(FtpResult::ok);
    }
    ASSERT_EQ(item->sendQueue.size(), 2u);
    EXPECT_EQ(item->sendQueue[0]["v"], 1);
    EXPECT_EQ(item->sendQueue[1]["data"], Json({5, 6}));
}

// With append 0 the buffer starts afresh, with append 1 the entries are added to it, and done 1
// delivers the whole. A packet with the id of the one before is dropped: in the second case {9}
// comes with id 1 again and is never delivered, while {4} with id 2 is.
TEST_F(UniversalRemoteTest, CapturesAreGatheredUntilDoneAndRepeatsIgnored) {
    const auto packet = [](std::optional<int> capturedId, std::vector<int> data, int append,
                           int done) {
        Json capture = {{"freq", 38000}, {"isRaw", true}, {"data", data}};
        // Left out entirely when there is none, because a packet without an id is handled
        // differently: it never counts as a repeat.
        if (capturedId) capture["capturedId"] = *capturedId;
        return Json{{"com", 2}, {"append", append}, {"done", done}, {"data", capture}};
    };
    using Code = std::vector<std::int64_t>;
    const struct {
        const char* name;
        std::vector<Json> packets;
        std::vector<Code> delivered;
    } cases[] = {
        {"three packets in one capture",
         {packet(1, {1, 2}, 0, 0), packet(2, {3}, 1, 0), packet(3, {4, 5}, 1, 1)},
         {{1, 2, 3, 4, 5}}},
        {"a repeated packet",
         {packet(1, {1}, 0, 1), packet(1, {9}, 0, 1), packet(2, {4}, 0, 1)},
         {{1}, {4}}},
        {"a packet without append starts afresh",
         {packet(1, {1, 2}, 0, 0), packet(2, {7}, 0, 1)},
         {{7}}},
        {"packets without an id are never repeats",
         {packet(std::nullopt, {4}, 0, 1), packet(std::nullopt, {4}, 0, 1)},
         {{4}, {4}}},
        {"a capture without its code map", {Json{{"com", 2}, {"done", 1}}}, {}},
    };
    const auto item = remote();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The item remembers the last id and the entries gathered so far; both are reset so that a
        // case doesn't depend on the one before.
        item->capturedId = 0;
        item->captureBuffer.clear();
        std::vector<Code> delivered;
        int updates = 0;
        // The context object of both connections. It is destroyed at the end of each pass and ends
        // them, so that no handler is called later with references to locals that are gone.
        const QObject screen;
        QObject::connect(&*item, &UniversalRemote::captured, &screen,
                         [&](const Json& capture, const Code& code) {
                             EXPECT_EQ(capture["freq"], 38000) << "with the format information";
                             delivered.push_back(code);
                         });
        QObject::connect(&*item, &Item::changed, &screen, [&] { ++updates; });
        for (const Json& p : c.packets)
            reply(item, p);
        EXPECT_EQ(delivered, c.delivered);
        // This includes the repeat and the packet without data, which deliver nothing.
        EXPECT_EQ(updates, static_cast<int>(c.packets.size())) << "every reply reaches the screen";
    }
}

// Temperatures are rounded up, not to the nearest: 23.2 gives 24 and -0.5 gives 0. Text where a
// number belongs drops the reply altogether, so that neither a signal nor a redraw follows and the
// temperature stays as it was.
TEST_F(UniversalRemoteTest, RepliesReachTheirSignalsAndAlwaysTheViews) {
    const auto item = remote();
    std::vector<std::string> heard;
    const struct {
        const char* name;
        bool capturing; // a screen takes captured codes
        bool learning;  // a screen waits for learn replies
        const char* reply;
        std::vector<std::string> heard;
        std::int64_t temperature;
    } cases[] = {
        {"an air conditioner's state",
         true,
         true,
         R"({"com": 1, "ac": {"st": 1}})",
         {R"(ac {"st":1})", "update"},
         18},
        {"a learn reply, whole",
         true,
         true,
         R"({"com": 4, "enable": true, "x": 1})",
         {R"(learn {"com":4,"enable":true,"x":1})", "update"},
         18},
        {"a capture while no one learns",
         false,
         true,
         R"({"com": 2, "done": 1, "data": {"capturedId": 9, "data": [1]}})",
         {"update"},
         18},
        {"a learn reply while no one waits",
         true,
         false,
         R"({"com": 4, "enable": true})",
         {"update"},
         18},
        {"a reported temperature rounds up",
         true,
         true,
         R"({"temperature": 23.2})",
         {"update"},
         24},
        {"a whole degree stays", true, true, R"({"com": 9, "temperature": 23})", {"update"}, 23},
        {"no com", true, true, R"({"temperature": -0.5})", {"update"}, 0},
        {"a temperature of text drops the reply",
         true,
         true,
         R"({"com": 1, "temperature": "23"})",
         {},
         18},
        {"a com of text drops the reply", true, true, R"({"com": "1", "ac": {}})", {}, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Both start from known values, so that a reply that should leave them alone can be seen
        // to do so.
        item->temperature = 18;
        item->captureBuffer = {5};
        const QObject screen;
        QObject::connect(&*item, &Item::changed, &screen, [&] { heard.push_back("update"); });
        QObject::connect(&*item, &UniversalRemote::acStateReported, &screen,
                         [&](const Json& ac) { heard.push_back("ac " + ac.dump()); });
        if (c.learning)
            QObject::connect(&*item, &UniversalRemote::learnReplied, &screen,
                             [&](const Json& r) { heard.push_back("learn " + r.dump()); });
        // With nobody connected to captured, a capture is not even gathered: the third reply
        // carries the entry 1 with done set, and the buffer still holds only 5.
        if (c.capturing)
            QObject::connect(&*item, &UniversalRemote::captured, &screen,
                             [&](const Json&, const std::vector<std::int64_t>&) {
                                 heard.push_back("captured");
                             });
        item->onUpdateItem(parseJson(c.reply));
        // The order counts too: the signal for the particular reply comes before the general
        // changed.
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(item->temperature, c.temperature);
        EXPECT_EQ(item->captureBuffer, std::vector<std::int64_t>{5});
    }
}

// A press sets status 1. Without an answer it turns to 3 after 4000 ms and to 0 after 2000 more;
// an acknowledgement sets 2, which also lasts 2000 ms. Pressed at 0 and acknowledged at 1000, the
// status is back at 0 at 3000.
TEST_F(UniversalRemoteTest, TheSendStatusFollowsTheBoardsAcknowledgementOnTheSessionsClock) {
    const auto item = remote();
    const auto press = [&] { item->sendCode(tv, {1}, false); };
    const auto ack = [&] { reply(item, Json{{"com", 12}}); };
    struct Step {
        // Counted from the start of the case, not from the step before, so the steps must be in
        // rising order; the loop advances the clock by the difference.
        std::int64_t atMs;
        // Left empty for a step that only lets time pass and looks at the status.
        std::function<void()> action;
        std::int64_t status;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        // The statuses as signalled. A second press signals 1 again although the status was 1
        // already.
        std::vector<std::int64_t> reported;
    } cases[] = {
        {"no answer",
         {{0, press, 1}, {3999, {}, 1}, {4000, {}, 3}, {5999, {}, 3}, {6000, {}, 0}},
         {1, 3, 0}},
        {"acknowledged",
         {{0, press, 1}, {1000, ack, 2}, {2999, {}, 2}, {3000, {}, 0}, {9000, {}, 0}},
         {1, 2, 0}},
        {"a second press restarts the wait",
         {{0, press, 1}, {3000, press, 1}, {6999, {}, 1}, {7000, {}, 3}, {9000, {}, 0}},
         {1, 1, 3, 0}},
        {"an acknowledgement while no answer is shown",
         {{0, press, 1}, {5000, ack, 2}, {6500, {}, 2}, {7000, {}, 0}},
         {1, 3, 2, 0}},
    };
    // In the last case the display of 3 would have ended at 6000. The acknowledgement at 5000 has
    // to replace that end with its own at 7000, which is why 6500 is checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int64_t> reported;
        const QObject screen;
        QObject::connect(&*item, &UniversalRemote::sendStatusChanged, &screen,
                         [&](std::int64_t status) { reported.push_back(status); });
        std::int64_t now = 0;
        for (const Step& step : c.steps) {
            world.app.clock.advance(step.atMs - now);
            now = step.atMs;
            if (step.action) step.action();
            EXPECT_EQ(item->sendStatus, step.status) << "at " << step.atMs << " ms";
        }
        EXPECT_EQ(reported, c.reported);
        // Longer than the longest run, 4000 plus 2000 ms, so that nothing still pending reaches
        // the next case.
        world.app.clock.advance(10'000);
    }
}

TEST_F(UniversalRemoteTest, ARefusedCodeFileRunsNoCallbackAndTheStatusGoesOn) {
    const auto item = remote();
    std::vector<int> ended;
    // A raw IR code of 101 entries under test is the case that goes out as a file, so a second
    // call meets the path already in use.
    const auto longTest = [&](int n) {
        SendCodeOptions options;
        options.test = true;
        options.callback = [&ended, n] { ended.push_back(n); };
        item->sendCode(tv, codeOf(101), true, options);
    };
    longTest(1);
    longTest(2);
    ASSERT_EQ(uploads().size(), 1u) << "one transfer of a path to a board at a time";
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(item->sendStatus, 1);
    // The status runs on its own clock, apart from the transfer: it turns to 3 while the first
    // file is still being written.
    world.app.clock.advance(UniversalRemote::kNoAnswerMs);
    EXPECT_EQ(item->sendStatus, 3);
    endUpload(FtpResult::ok);
    // Only the first callback has run. The second call started no transfer, so there is no end at
    // which its callback could be called.
    EXPECT_EQ(ended, std::vector<int>{1});
}

TEST_F(UniversalRemoteTest, TheOtherTelegramsOfTheItem) {
    const auto ir = remote();
    const auto rf = remote(kRf);
    URRemote radio = tv;
    radio.type = RemoteType::RF;
    // The store must hold the list before load reads it. Two of the remotes belong to the IR item
    // and one to the RF item, so that the com 8 telegram can be seen to name only the item's own,
    // in the order of the list.
    world.app.app.store().writeString("Remotes_10", [&] {
        Json list = Json::array();
        for (const auto& [remoteId, itemId] :
             {std::pair{"1111111", ir->id}, {"2222222", rf->id}, {"3333333", ir->id}}) {
            URRemote record(10, itemId, "R");
            record.id = remoteId;
            list.push_back(record.toJson());
        }
        return list.dump();
    }());
    world.app.app.store().writeString("Remotes_10_version", "1");
    world.app.app.remoteLists().load(world.building());
    test::expectSent(
        world.app.sent,
        {
            {"learning on for an RF remote",
             [&] { ir->setLearn(radio, true, false); },
             kIr,
             {R"({"com": 4, "type": 2, "code": 0, "enable": true, "deepLearn": false})"}},
            {"learning off with the captured code's first entry",
             [&] { ir->setLearn(tv, false, true, 9100); },
             kIr,
             {R"({"com": 4, "type": 1, "code": 9100, "enable": false, "deepLearn": true})"}},
            {"an air conditioner's state asked for",
             [&] { ir->sendURRemoteStateRequest(7); },
             kIr,
             {R"({"com": 1, "remoteId": 7})"}},
            {"a code given as text",
             [&] { ir->sendCodeRaw(" 9000, 4500,560", 38000); },
             kIr,
             {R"({"com": 3, "freq": 38000, "data": [9000, 4500, 560], "isRaw": true})"}},
            {"the item's remotes in list order",
             [&] { ir->sendRemotesList(); },
             kIr,
             {R"({"com": 8, "remotes": ["1111111", "3333333"]})"}},
            {"opening",
             [&] { ir->onClick(); },
             kIr,
             {R"({"com": 7})", R"({"com": 8, "remotes": ["1111111", "3333333"]})"}},
        });
    EXPECT_EQ(ir->sendStatus, 0) << "a code given as text has no status";
    EXPECT_TRUE(ir->sendQueue.empty()) << "nor a queue";

    world.app.sent.clear();
    // An empty entry, a letter, a fraction, brackets, quotes and a stray closing bracket are
    // refused, while spaces around the numbers are accepted above. The exception has to come
    // before anything is sent, as the check after the loop shows.
    for (const char* text : {"1,,2", "a", "1.5", "[1]", "\"1\"", "1]"})
        EXPECT_ANY_THROW(ir->sendCodeRaw(text, 38000)) << text;
    EXPECT_TRUE(world.app.sent.all.empty());
}

TEST_F(UniversalRemoteTest, EditingTheIrDatabaseNeedsAdminOrStaff) {
    // The agent role may edit as well; only the user and guest roles are turned away here.
    const std::pair<const char*, bool> cases[] = {
        {"admin", true}, {"employee", true}, {"employee_devices", true},
        {"agent", true}, {"user", false},    {"guest", false},
    };
    for (const auto& [role, allowed] : cases) {
        world.user().role = role;
        EXPECT_EQ(remote()->hasAccessToEdit(), allowed) << role;
    }
}

TEST(UniversalRemoteScene, WhileASceneIsRecordedTheTelegramsGoIntoIt) {
    test::TestApp::Options options;
    // With this option the packets are looked for in the scenario, not in the world's record of
    // sent telegrams as in the fixture's tests.
    options.sendForReal = true;
    ItemWorld world(test::itemRecordsOfEveryKind(), {}, options);
    const auto item = world.item<UniversalRemote>(kIr);
    // Set before the calls, since it decides where their telegrams go.
    world.building().scenarioMode = true;

    // Outside a scene opening sends com 7 and then com 8; here only com 8 is recorded, so the
    // press comes second in the list.
    item->onClick();
    item->sendCode(URRemote(10, item->id), {1, 2}, false, key(4));

    const std::vector<Json>& recorded = world.building().scenario->packets;
    ASSERT_EQ(recorded.size(), 2u) << "no full state request";
    EXPECT_EQ(recorded[0]["com"], 8);
    EXPECT_EQ(recorded[1]["com"], 3);
    EXPECT_EQ(recorded[1]["keyId"], 4);
}

} // namespace
