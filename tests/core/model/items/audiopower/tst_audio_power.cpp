/*
 * Covers the two ways AudioPower deals with its state: a tap sends the opposite state without
 * storing it, and a report from the board is what changes it. Redraws are counted to show that
 * equal reports stay quiet.
 */
#include "core/model/items/audiopower/AudioPower.h"
#include "core/support/JsonRead.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

TEST(AudioPower, ATapSwitchesOffOnlyFromOneAndOnFromAnyOtherState) {
    RecordWorld world;
    const auto power = world.item<AudioPower>(ItemTypes::audioPower);
    const std::string id = std::to_string(power->id);
    const std::pair<std::int64_t, const char*> cases[] = {{2, "1"}, {1, "0"}, {0, "1"}, {-1, "1"}};
    for (const auto& [state, sent] : cases) {
        world.session.sent.clear();
        power->st = state;
        power->sendOnOffCommand();
        const auto packets = world.session.sent.packets();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0].dump(), R"({"id":)" + id + R"(,"com":2,"st":)" + sent + "}") << state;
        EXPECT_EQ(power->st, state) << "the state waits for the board";
    }
}

TEST(AudioPower, ReportResetsThenTakesTheStateAndOnlyAChangeRedraws) {
    RecordWorld world;
    const auto power = world.item<AudioPower>(ItemTypes::audioPower);
    test::Redraws redraws(*power);
    // The rows build on each other. The state goes to 1, 0 and 3, which makes three redraws. The
    // fourth row resets and returns to 3, and the comparison is with the state before the report,
    // so nothing is redrawn.
    const std::pair<const char*, std::int64_t> cases[] = {{R"({"st": 1})", 1},
                                                          {R"({"reset": "yes"})", 0},
                                                          {R"({"reset": 1, "st": 3})", 3},
                                                          {R"({"reset": 1, "st": 3})", 3},
                                                          {"{}", 3}};
    for (const auto& [report, st] : cases) {
        power->onUpdateItem(parseJson(report));
        EXPECT_EQ(power->st, st) << report;
    }
    EXPECT_EQ(redraws, 3) << "only the changes redraw";
    // The reset takes 3 to 0 before the text "on" throws, and the exception leaves before the
    // redraw, so the count stays at 3.
    EXPECT_THROW(power->onUpdateItem(parseJson(R"({"reset": 1, "st": "on"})")),
                 json::JsonReadError);
    EXPECT_EQ(power->st, 0) << "the reset before the fault stays";
    EXPECT_EQ(redraws, 3);
}
