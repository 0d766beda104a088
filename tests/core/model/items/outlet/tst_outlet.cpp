/*
 * Checks the outlet model: how board reports change its four values and when that redraws, and
 * which telegram each action sends. A command carries the state, the delay and the protection
 * together, whichever of them was asked for. The delay and the protection are stored as soon as
 * they are sent, while the state changes only when the board reports it.
 */
#include "core/model/items/outlet/Outlet.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

// Adds to the shared item fixture a way to compare the four values in one go.
class OutletTest : public test::KindTest<Outlet> {
protected:
    OutletTest() : KindTest(ItemTypes::outlet) {}

    // The member order matters: the tables fill it by position as state, delay, protection and
    // voltage. The defaulted comparison covers all four, so a value that should have stayed the
    // same is checked too.
    struct Fields {
        std::int64_t st, delay, isProtected, volt;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    Fields fields() const { return {outlet->st, outlet->delay, outlet->isProtected, outlet->volt}; }

    const std::shared_ptr<Outlet>& outlet = item;
};

// The presence of reset switches the state to 0, whatever its value: true, 0 and null all count.
// An st in the same report still wins, as in the row with reset 0 and st 1. The rows run in order
// on one outlet, so each expected set includes what earlier reports left.
TEST_F(OutletTest, BoardReportGivesTheFields) {
    const struct {
        const char* report;
        Fields after;
        bool redraws;
    } cases[] = {
        {R"({"st": 1, "delay": 30000, "volt": 221, "protected": 1})", {1, 30000, 1, 221}, true},
        {R"({"reset": true})", {0, 30000, 1, 221}, true},
        {R"({"st": 1})", {1, 30000, 1, 221}, true},
        {R"({"reset": 0, "st": 1, "volt": 198})", {1, 30000, 1, 198}, true},
        {R"({"reset": null, "protected": 0})", {0, 30000, 0, 198}, true},
        {R"({"com": 2, "id": 9, "delay": 0})", {0, 0, 0, 198}, true},
        {R"({"reset": 1, "st": 0, "volt": 198})", {0, 0, 0, 198}, false},
        {R"({})", {0, 0, 0, 198}, false},
    };
    for (const auto& c : cases) {
        const int before = redraws;
        outlet->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(fields(), c.after) << c.report;
        // The last two rows end with the values they began with, so they must not redraw, even
        // though one of them carries reset.
        EXPECT_EQ(redraws > before, c.redraws) << "only a change redraws: " << c.report;
    }
}

// The type must match exactly: a text delay, a fractional voltage and a boolean protection each
// end the report with an exception.
TEST_F(OutletTest, MistypedValueEndsTheReportWithoutRedrawing) {
    const char* reports[] = {
        R"({"st": 1, "delay": "5", "volt": 230})",
        R"({"st": 1, "delay": 5, "volt": 229.5})",
        R"({"st": 1, "delay": 5, "volt": 230, "protected": true})",
    };
    for (const char* report : reports) {
        // Set back so that each report has to apply its own st again. Redraws stay at 0 for all
        // three, although st did change.
        outlet->st = 0;
        outlet->volt = 0;
        EXPECT_THROW(outlet->onUpdateItem(parseJson(report)), json::JsonReadError) << report;
        EXPECT_EQ(outlet->st, 1) << "keys before the fault stay applied: " << report;
    }
    // The 230 is from the last report, whose fault lies in the protection, read after the voltage.
    EXPECT_EQ(outlet->volt, 230);
    EXPECT_EQ(redraws, 0);
}

// The arguments are delay, protection and state. A given delay selects opcode 10, otherwise a
// given protection selects 3, and otherwise it is 2. When both are given, the delay's opcode goes
// out but both values are sent and stored.
TEST_F(OutletTest, EachActionSendsAllThreeValuesUnderItsOpcode) {
    const std::int64_t id = test::itemIdOf(ItemTypes::outlet);
    const struct {
        const char* name;
        std::function<void()> act;
        const char* telegram;
        Fields after;
        bool redraws;
    } cases[] = {
        {"switch on",
         [&] { outlet->sendOnOffCommand(std::nullopt, std::nullopt, 1); },
         R"({"com":2,"st":1,"delay":30000,"protected":0})",
         {0, 30000, 0, 0},
         false},
        {"state as it stands",
         [&] { outlet->sendOnOffCommand(); },
         R"({"com":2,"st":0,"delay":30000,"protected":0})",
         {0, 30000, 0, 0},
         false},
        {"protect",
         [&] { outlet->sendOnOffCommand(std::nullopt, true); },
         R"({"com":3,"st":0,"delay":30000,"protected":1})",
         {0, 30000, 1, 0},
         true},
        {"a minute and a half",
         [&] { outlet->sendOnOffCommand(90000); },
         R"({"com":10,"st":0,"delay":90000,"protected":1})",
         {0, 90000, 1, 0},
         true},
        {"delay and protection: the delay's opcode",
         [&] { outlet->sendOnOffCommand(0, false); },
         R"({"com":10,"st":0,"delay":0,"protected":0})",
         {0, 0, 0, 0},
         true},
    };
    // The actions run only in the loop below, so this delay is in place before the first of them.
    outlet->delay = 30000;
    for (const auto& c : cases) {
        world.session.sent.clear();
        const int before = redraws;
        c.act();
        const auto packets = world.session.sent.packets();
        ASSERT_EQ(packets.size(), 1u) << c.name;
        // The id comes first in the text, so the expected string skips the opening brace of the
        // row's telegram and puts its own brace and id before it. Comparing text also fixes the
        // key order.
        EXPECT_EQ(packets[0].dump(),
                  R"({"id":)" + std::to_string(id) + "," + std::string(c.telegram + 1))
            << c.name;
        EXPECT_EQ(fields(), c.after) << c.name << ": the delay and protection are kept at once";
        EXPECT_EQ(redraws > before, c.redraws) << c.name;
    }
}

// Protecting must not switch the outlet off: the telegram repeats the present state 1 and delay
// 30000 along with the new protection.
TEST_F(OutletTest, ProtectingAnOutletThatIsOnKeepsItsStateAndDelay) {
    outlet->onUpdateItem(parseJson(R"({"st": 1, "delay": 30000, "protected": 0})"));
    world.session.sent.clear();
    outlet->sendOnOffCommand(std::nullopt, outlet->isProtected == 0);
    EXPECT_EQ(world.session.sent.packets().at(0),
              parseJson(R"({"id": )" + std::to_string(outlet->id) +
                        R"(, "com": 3, "st": 1, "delay": 30000, "protected": 1})"));
    EXPECT_EQ(outlet->isProtected, 1);
    EXPECT_EQ(outlet->st, 1) << "the state waits for the board";
}

} // namespace
