/*
 * Checks the state, the outgoing telegrams and the log texts of a Wac item. Reports enter through
 * onUpdateItem and change st, pump, speed and keyId; commands change the kept values at once and
 * send a telegram that the test compares as text. The tables run in order on one cooler, so each
 * row starts from the state the row before it left. Redraws are compared with a count taken just
 * before each step.
 */
#include "core/model/items/wac/Wac.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

class WacTest : public test::KindTest<Wac> {
protected:
    WacTest() : KindTest(ItemTypes::wac) {}

    const std::shared_ptr<Wac>& cooler = item;
};

TEST_F(WacTest, BoardReportGivesTheFieldsAndAMistypedValueEndsIt) {
    // The expected values carry over from row to row. A lone timer changes none of them and brings
    // no redraw; a null reset brings st from 1 to 0 while pump keeps its 1.
    const struct {
        const char* report;
        std::int64_t st, pump, speed;
        bool redraws;
    } cases[] = {
        {R"({"st": 1, "pump": 1, "speed": 1, "keyId": 4, "byKey": true})", 1, 1, 1, true},
        {R"({"timer": 30})", 1, 1, 1, false},
        {R"({"reset": null, "speed": 2})", 0, 1, 2, true},
    };
    for (const auto& c : cases) {
        const int before = redraws;
        cooler->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(std::tuple(cooler->st, cooler->pump, cooler->speed),
                  std::tuple(c.st, c.pump, c.speed))
            << c.report;
        EXPECT_EQ(redraws > before, c.redraws) << c.report;
    }
    const int before = redraws;
    EXPECT_THROW(cooler->onUpdateItem(parseJson(R"({"st": 1, "timer": "30", "keyId": 9})")),
                 json::JsonReadError);
    // Keys ahead of the fault have been taken: st was 0 after the table and is 1 now, although the
    // call threw and nothing was redrawn.
    EXPECT_EQ(cooler->st, 1);
    EXPECT_EQ(cooler->keyId, 4) << "nothing after the fault";
    EXPECT_EQ(redraws, before);
}

TEST_F(WacTest, CommandsKeepTheGivenValuesAndSendTheWholeStateOrATimedStart) {
    const std::string id = std::to_string(cooler->id);
    cooler->onUpdateItem(parseJson(R"({"st": 1, "speed": 0, "pump": 0})"));
    // Arguments left out or nullopt keep the stored value, so every com 2 telegram still carries
    // all three. The timed start picks nextStatus from the kept speed: 5 at speed 0, then 6 once
    // the speed command has stored 1.
    const struct {
        const char* name;
        std::function<void()> act;
        const char* telegram;
        bool redraws; // what it keeps shows at once
    } cases[] = {
        {"pump", [&] { cooler->sendOnOffCommand(1); }, R"("com":2,"st":1,"speed":0,"pump":1})",
         true},
        {"timed start, slow", [&] { cooler->updateWithTimerCommand(); },
         R"("com":11,"status":4,"nextStatus":5,"timer":60000})", false},
        {"speed", [&] { cooler->sendOnOffCommand(std::nullopt, 1); },
         R"("com":2,"st":1,"speed":1,"pump":1})", true},
        {"the same speed", [&] { cooler->sendOnOffCommand(std::nullopt, 1); },
         R"("com":2,"st":1,"speed":1,"pump":1})", false},
        {"timed start, fast", [&] { cooler->updateWithTimerCommand(); },
         R"("com":11,"status":4,"nextStatus":6,"timer":60000})", false},
        {"off", [&] { cooler->sendOnOffCommand(std::nullopt, std::nullopt, 0); },
         R"("com":2,"st":0,"speed":1,"pump":1})", true},
    };
    for (const auto& c : cases) {
        world.session.sent.clear();
        const int before = redraws;
        c.act();
        EXPECT_EQ(sentTelegram(), R"({"id":)" + id + "," + c.telegram) << c.name;
        EXPECT_EQ(redraws - before, c.redraws ? 1 : 0) << c.name;
    }
    EXPECT_EQ(cooler->pump, 1) << "kept before the board answers";
    // Speed 2 gives 5, as speed 0 did; of the three speeds tried, just 1 leads to 6.
    cooler->speed = 2;
    cooler->updateWithTimerCommand();
    EXPECT_EQ(parseJson(sentTelegram())["nextStatus"], 5);
}

TEST_F(WacTest, LogEntriesGetAReadableLine) {
    // The second entry gives sp as the text "1", which does not count as the integer 1, so its
    // line names the slow speed.
    cooler->onUpdateItem(parseJson(R"({"com": 19, "log": [{"t": 1, "st": 1, "p": 0, "sp": 1},
                                                         {"t": 2, "st": 0, "p": 1, "sp": "1"}]})"));
    // Reads "on with pump off and fast speed"; the line is added to the entry itself under
    // "value".
    EXPECT_EQ(cooler->logs[0]["value"], "روشن با پمپ خاموش و سرعت تند");
    EXPECT_EQ(cooler->logs[1]["value"], "خاموش با پمپ روشن و سرعت کند");
}

} // namespace
