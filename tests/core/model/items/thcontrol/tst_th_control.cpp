/*
 * Checks how a climate controller turns board reports into fields and a status colour, and how it
 * sends changes back. A report passes through onUpdateItem, which applies the keys in order, sets
 * the colour from the new values and redraws. A command takes the controller's present fields,
 * puts the given changes in their place and sends them together, without touching the fields. The
 * type that decides the colour comes from the options at construction, so the colour test builds a
 * new controller for each row.
 */
#include "core/model/items/thcontrol/THControl.h"
#include "core/support/JsonRead.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

// A controller of `options` ("null" for none) in a world of every kind.
std::shared_ptr<THControl> controllerWith(RecordWorld& world, const char* options) {
    // A copy, so that setting other options leaves the world's own controller as it was for the
    // next row.
    auto made = std::make_shared<THControl>(*world.item<THControl>(ItemTypes::thControl));
    made->options = parseJson(options);
    // The text "null" parses to a JSON null, which still counts as a value held in options. An
    // empty JsonValue is what stands for having no options.
    if (made->options->is_null()) made->options = JsonValue();
    // Built again, as the item factory builds it: the flags come from the options.
    return std::make_shared<THControl>(static_cast<const Item&>(*made));
}

// An isEnable other than 1 gives grey, even at 25.0 inside the range. For both, the range from 23
// to 27 is green with its ends included, and 27.1 is outside it. A reducer is green at 26 and not
// at 28, an increaser the reverse, although 26 lies between the two limits. Outside the wanted
// range st 1 gives yellow and st 0 red. An unknown type, or one that is a number, is never green
// and raises no error.
TEST(THControl, TheStatusColourTellsWhetherTheValueIsWhereTheTypeWantsIt) {
    RecordWorld world;
    const struct {
        const char* options;
        std::int64_t isEnable, st;
        double env;
        Color colour;
    } cases[] = {
        {R"({"type": "both"})", 0, 1, 40.0, colors::grey},
        {R"({"type": "both"})", 2, 0, 25.0, colors::grey},
        {R"({"type": "both"})", 1, 0, 23.0, colors::green},
        {R"({"type": "both"})", 1, 0, 27.0, colors::green},
        {R"({"type": "both"})", 1, 1, 27.1, colors::yellow},
        {R"({"type": "both"})", 1, 0, 27.1, colors::red},
        {R"({"type": "both"})", 1, 0, 22.9, colors::red},
        {R"({"type": "reducer"})", 1, 0, 26.0, colors::green},
        {R"({"type": "reducer"})", 1, 1, 28.0, colors::yellow},
        {R"({"type": "reducer"})", 1, 0, 28.0, colors::red},
        {R"({"type": "increaser"})", 1, 0, 28.0, colors::green},
        {R"({"type": "increaser"})", 1, 1, 26.0, colors::yellow},
        {R"({"type": "heater"})", 1, 0, 25.0, colors::red},
        {R"({"type": 3})", 1, 1, 25.0, colors::yellow},
        // No options: no type, so never green, and the report still redraws.
        {"null", 1, 0, 25.0, colors::red},
        {"null", 1, 1, 25.0, colors::yellow},
    };
    for (const auto& c : cases) {
        const auto controller = controllerWith(world, c.options);
        test::Redraws redraws(*controller);
        controller->onUpdateItem(Json{{"isEnable", c.isEnable},
                                      {"st", c.st},
                                      {"env", c.env},
                                      {"minValue", 23},
                                      {"maxValue", 27}});
        EXPECT_EQ(controller->statusColor, c.colour) << c.options << " " << c.env;
        EXPECT_EQ(redraws, 1) << c.options;
    }
}

// The rows run on one controller and build on each other, so a key left out keeps its value. The
// reset clears st before st is read: with both keys st ends at 1, with the reset alone at 0. Whole
// numbers such as 24 are accepted for the real fields.
TEST(THControl, BoardReportGivesTheFieldsWithResetBeforeTheState) {
    RecordWorld world;
    const auto controller = world.item<THControl>(ItemTypes::thControl);
    const struct {
        const char* report;
        std::int64_t st, isEnable;
        double env, tolerance, minValue, maxValue;
    } cases[] = {
        {R"({"st": 1, "isEnable": 1, "env": 24, "tolerance": 1, "minValue": 20.5,
             "maxValue": 26})",
         1, 1, 24.0, 1.0, 20.5, 26.0},
        {R"({"reset": true, "st": 1})", 1, 1, 24.0, 1.0, 20.5, 26.0},
        {R"({"reset": 0})", 0, 1, 24.0, 1.0, 20.5, 26.0},
        {R"({"st": 1, "env": 25.25})", 1, 1, 25.25, 1.0, 20.5, 26.0},
    };
    for (const auto& c : cases) {
        controller->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(controller->st, c.st) << c.report;
        EXPECT_EQ(controller->isEnable, c.isEnable) << c.report;
        EXPECT_EQ(controller->env, c.env) << c.report;
        EXPECT_EQ(controller->tolerance, c.tolerance) << c.report;
        EXPECT_EQ(controller->minValue, c.minValue) << c.report;
        EXPECT_EQ(controller->maxValue, c.maxValue) << c.report;
    }
    // Created after the loop, so it counts only the faulty reports below.
    test::Redraws redraws(*controller);
    // isEnable needs an integer, so 1.0 is refused although it equals 1. By then st has already
    // gone from 1 to 0, which the check below relies on.
    EXPECT_THROW(controller->onUpdateItem(parseJson(R"({"st": 0, "isEnable": 1.0})")),
                 json::JsonReadError);
    EXPECT_THROW(controller->onUpdateItem(parseJson(R"({"env": "30"})")), json::JsonReadError);
    EXPECT_EQ(controller->st, 0) << "keys before the fault stay applied";
    EXPECT_EQ(redraws, 0);
}

TEST(THControl, ACommandSendsEveryValueWithTheGivenOnesInTheirPlace) {
    RecordWorld world;
    const auto controller = world.item<THControl>(ItemTypes::thControl);
    controller->onUpdateItem(parseJson(
        R"({"st": 1, "isEnable": 0, "minValue": 21.5, "maxValue": 26, "tolerance": 0.4})"));
    const std::string id = std::to_string(controller->id);
    const struct {
        THControlChange change;
        const char* telegram;
    } cases[] = {
        {{.isEnable = 1},
         R"("com":1,"st":1,"isEnable":1,"minValue":21.5,"maxValue":26.0,"tolerance":0.4})"},
        {{.st = 0},
         R"("com":1,"st":0,"isEnable":0,"minValue":21.5,"maxValue":26.0,"tolerance":0.4})"},
        {{.minValue = 20.0, .maxValue = 27.5, .tolerance = 1.0},
         R"("com":1,"st":1,"isEnable":0,"minValue":20.0,"maxValue":27.5,"tolerance":1.0})"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that the count of one packet refers to this command alone.
        world.session.sent.clear();
        controller->sendUpdateCommand(c.change);
        const auto packets = world.session.sent.packets();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0].dump(), R"({"id":)" + id + "," + c.telegram);
    }
    EXPECT_EQ(controller->isEnable, 0) << "the fields wait for the board";
}

} // namespace
