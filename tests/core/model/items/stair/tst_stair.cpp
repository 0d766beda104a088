/*
 * Checks what a stair light takes from the board and what it sends to it. A snapshot of the
 * light's fields is compared around each step: a report may change only the fields listed for it,
 * and an action may change none, because the light waits for the board's answer. The tables run on
 * a single light, so a row starts from what the rows above left, and their order matters.
 */
#include "core/model/items/stair/Stair.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

class StairTest : public test::KindTest<Stair> {
protected:
    StairTest() : KindTest(ItemTypes::stair) {}

    // Another name for the base fixture's item rather than a copy of the pointer.
    const std::shared_ptr<Stair>& light = item;

    // What the light shows and sends, colours as 32-bit ARGB.
    Json fields() const {
        // Comparing the complete snapshot also catches a field that changed without being expected
        // to.
        return {{"st", light->st},
                {"br", light->br},
                {"color", light->color.argb()},
                {"sensorState", light->sensorState},
                {"onBr", light->onBr},
                {"offBr", light->offBr},
                {"deactiveTime", light->deactiveTime},
                {"onColor", light->onColor.argb()},
                {"offColor", light->offColor.argb()},
                {"stepDelay", light->stepDelay},
                {"timeout", light->timeout},
                {"effect", static_cast<int>(light->effect)},
                {"effectsCount", light->effectsCount}};
    }
};

// The default colours are plain opaque ones: 4294967295 is 0xFFFFFFFF, white, and 4278190080 is
// 0xFF000000, black.
TEST_F(StairTest, StartsWithItsDefaults) {
    EXPECT_EQ(fields(), parseJson(R"({"st": 0, "br": 100, "color": 4294967295, "sensorState": 0,
        "onBr": 100, "offBr": 0, "deactiveTime": 0, "onColor": 4294967295,
        "offColor": 4278190080, "stepDelay": 5, "timeout": 10000, "effect": 0,
        "effectsCount": 0})"));
}

// Each report in turn, on what the ones before left; `changed` are the fields it changes.
TEST_F(StairTest, ABoardReportGivesItsKeysAndOnlyAChangeRedraws) {
    // A "reset" sets "st" to 0, but an "st" in the same report wins. A red of 300 keeps its low
    // eight bits, 300 - 256 = 44, which gives 0xFF2C0000 or 4281073664. The effects 20 and -1 and
    // a text are passed over without an error, and so is an "effectsCount" given as text.
    const struct {
        const char* report;
        const char* changed;
    } cases[] = {
        {R"({"st": 2, "br": 40, "sensorState": 1})", R"({"st": 2, "br": 40, "sensorState": 1})"},
        {R"({"reset": 1})", R"({"st": 0})"},
        {R"({"reset": 1, "st": 1})", R"({"st": 1})"},
        {R"({"r": 300, "g": 0, "b": 0})", R"({"color": 4281073664})"},
        {R"({"r": 1, "b": 2})", "{}"},
        {R"({"on_br": 90, "off_br": 10, "deactiveTime": 2000, "stepDelay": 20,
             "timeout": 30000})",
         R"({"onBr": 90, "offBr": 10, "deactiveTime": 2000, "stepDelay": 20, "timeout": 30000})"},
        {R"({"on_color": 4294901760, "off_color": 2148540464})",
         R"({"onColor": 4294901760, "offColor": 2148540464})"},
        {R"({"effect": 3})", R"({"effect": 3})"},
        {R"({"effect": 20, "effectsCount": 12})", R"({"effectsCount": 12})"},
        {R"({"effect": 0})", R"({"effect": 0})"},
        {R"({"effect": -1, "effectsCount": "20"})", "{}"},
        {R"({"effect": "2", "effectsCount": 20})", R"({"effectsCount": 20})"},
        {R"({"users": [{"id": 1}], "st": 0, "br": 5})", "{}"},
        {R"({"com": 19, "list": []})", "{}"},
    };
    for (const auto& c : cases) {
        // Starts from the light as it is now, so each row needs to name only its own changes.
        Json expected = fields();
        expected.update(parseJson(c.changed));
        redraws = 0;
        light->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(fields(), expected) << c.report;
        // An empty `changed` expects no redraw; a report that changes several fields still expects
        // exactly one.
        EXPECT_EQ(redraws, parseJson(c.changed).empty() ? 0 : 1) << c.report;
    }
}

TEST_F(StairTest, AMistypedSettingEndsTheReportKeepsWhatCameBeforeAndDoesNotRedraw) {
    // A "g" requires whole numbers under "r" and "b" too, so "g" alone ends the report, whereas
    // "r" and "b" without "g" were merely passed over in the test above. A text or a fraction such
    // as 1.5 also ends it, and the settings after that point keep their old values.
    const struct {
        const char* report;
        const char* changed;
    } cases[] = {
        {R"({"st": 1, "g": 10, "timeout": 1})", R"({"st": 1})"},
        {R"({"st": 2, "r": 1, "g": 2, "b": "3"})", R"({"st": 2})"},
        {R"({"st": 1, "sensorState": 1, "br": "40", "timeout": 1})",
         R"({"st": 1, "sensorState": 1})"},
        {R"({"st": 2, "on_color": "red", "effect": 4})", R"({"st": 2})"},
        {R"({"st": 1, "stepDelay": 1.5, "effectsCount": 3})", R"({"st": 1})"},
    };
    for (const auto& c : cases) {
        Json expected = fields();
        expected.update(parseJson(c.changed));
        redraws = 0;
        // The exception must be the reader's own type; another one thrown on the way would fail
        // the test.
        EXPECT_THROW(light->onUpdateItem(parseJson(c.report)), json::JsonReadError) << c.report;
        EXPECT_EQ(fields(), expected) << c.report;
        EXPECT_EQ(redraws, 0) << c.report;
    }
}

TEST_F(StairTest, EachActionSendsItsTelegramAndTheLightWaitsForTheBoard) {
    // A tap asks for 0 from whatever state is not 0, so state 2 goes to 0 and not to 1. Giving a
    // brightness or a colour makes the telegram switch on, even where 0 was asked for.
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> act;
        const char* telegram;
    } cases[] = {
        {"tap while off", [] {}, [&] { light->onClick(); },
         R"({"com": 2, "st": 1, "br": 100, "r": 255, "g": 255, "b": 255})"},
        {"tap while in state 2", [&] { light->st = 2; }, [&] { light->onClick(); },
         R"({"com": 2, "st": 0, "br": 100, "r": 255, "g": 255, "b": 255})"},
        {"a brightness switches on", [&] { light->st = 0; },
         [&] { light->sendOnOffCommand({.br = 40}); },
         R"({"com": 2, "st": 1, "br": 40, "r": 255, "g": 255, "b": 255})"},
        {"a colour switches on whatever is asked", [] {},
         [&] { light->sendOnOffCommand({.st = 0, .color = Color::opaque(10, 20, 30)}); },
         R"({"com": 2, "st": 1, "br": 100, "r": 10, "g": 20, "b": 30})"},
        {"off keeps the output's brightness and colour",
         [&] {
             // These values stay on the light for the rows below, which is why both settings
             // telegrams end with state 1, colour 1, 2, 3 and brightness 60.
             light->st = 1;
             light->br = 60;
             light->color = Color::opaque(1, 2, 3);
         },
         [&] { light->sendOnOffCommand({.st = 0}); },
         R"({"com": 2, "st": 0, "br": 60, "r": 1, "g": 2, "b": 3})"},
        {"settings: one given, the others and the output as the light has them",
         [&] {
             light->stepDelay = 20;
             light->timeout = 30000;
             // Sent as one number: 0xFFC80000, which is 4291297280.
             light->offColor = Color::opaque(200, 0, 0);
             // Effects are sent counting from 0, so effect3 goes out as 2 and effect20, in the
             // next row, as 19.
             light->effect = LightEffect::effect3;
         },
         [&] {
             // Only this one setting is given; those left unset are filled from the light, such as
             // the step delay of 20 and the timeout of 30000.
             StripConfigChange sensorOn;
             sensorOn.sensorState = 1;
             light->sendConfigOutputCommand(sensorOn);
         },
         R"({"com": 1, "sensorState": 1, "stepDelay": 20, "timeout": 30000, "deactiveTime": 0,
             "on_br": 100, "off_br": 0, "on_color": 4294967295, "off_color": 4291297280,
             "defaultProgram": "", "startProgram": "", "endProgram": "", "programMode": false,
             "effect": 2, "st": 1, "r": 1, "g": 2, "b": 3, "br": 60})"},
        {"settings: every one given", [] {},
         [&] {
             StripConfigChange every;
             every.deactive = 2000;
             every.effect = LightEffect::effect20;
             every.offBr = 10;
             every.offColor = colors::black;
             every.onBr = 90;
             // Not opaque on purpose of the check: the alpha of 0x80 must survive in the number
             // sent, 2148540464.
             every.onColor = Color::fromArgb(0x80102030);
             every.sensorState = 2;
             every.stepDelay = 7;
             every.timeout = 4000;
             light->sendConfigOutputCommand(every);
         },
         R"({"com": 1, "sensorState": 2, "stepDelay": 7, "timeout": 4000, "deactiveTime": 2000,
             "on_br": 90, "off_br": 10, "on_color": 2148540464, "off_color": 4278190080,
             "defaultProgram": "", "startProgram": "", "endProgram": "", "programMode": false,
             "effect": 19, "st": 1, "r": 1, "g": 2, "b": 3, "br": 60})"},
    };
    for (const auto& c : cases) {
        c.prepare();
        // Taken after `prepare`, whose direct edits are not what is tested. In the last row the
        // light must still hold a step delay of 20 although 7 was sent.
        const Json before = fields();
        c.act();
        EXPECT_EQ(sentPacket().dump(), telegram(c.telegram).dump()) << c.name;
        EXPECT_EQ(fields(), before) << c.name << ": the light waits for the board";
    }
}

} // namespace
