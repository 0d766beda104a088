/*
 * Checks the pixel strip model: building it from item options, applying board reports, and sending
 * commands. Reports change the fields and redraw, and the answer to playing a program raises a
 * signal instead. Commands leave the strip's fields alone until the board reports back. Most tests
 * take a snapshot of the fields as JSON, alter the keys that should change, and compare the whole,
 * so an unexpected change elsewhere fails too.
 */
#include "core/model/items/pixel/Pixel.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace halvoro;

namespace {

// Builds a strip with id 31 straight from option text, without a session. Options that cannot be
// read surface as an exception, which the caller expects for the bad rows.
Pixel stripWith(const char* options) {
    return Pixel(*Item::fromJson(Json{{"id", 31}, {"options", parseJson(options)}}));
}

// A missing type and "single" both mean dim. Names are case-sensitive, so "RGB" is refused, as is
// a type that is not text. One bad device row refuses the whole strip: is_backward has to be a
// number, not false, and the id must not be text.
TEST(PixelOptions, TheTypeAndTheRowsComeFromTheOptionsOrTheStripIsLeftOut) {
    const struct {
        const char* options;
        std::optional<PixelType> type; // none: the strip is left out
        std::size_t rows;
    } cases[] = {
        {R"({})", PixelType::dim, 0},
        {R"({"type": "single"})", PixelType::dim, 0},
        {R"({"type": "dim"})", PixelType::dim, 0},
        {R"({"type": "rgb"})", PixelType::rgb, 0},
        {R"({"type": "relay"})", PixelType::relay, 0},
        {R"({"type": "singleColor"})", PixelType::singleColor, 0},
        {R"({"type": "RGB"})", std::nullopt, 0},
        {R"({"type": 1})", std::nullopt, 0},
        {R"({"devices": [{"id": 4, "device_id": 7, "pixel_start": 0, "pixel_count": 30,
             "is_backward": 0}, {"id": 5, "device_id": 7, "pixel_start": 30, "pixel_count": 20,
             "is_backward": 1}, {"id": 6, "device_id": 8, "pixel_start": 0, "pixel_count": 10,
             "is_backward": 0}]})",
         PixelType::dim, 3},
        {R"({"devices": [{"id": 4, "device_id": 7, "pixel_start": 0, "pixel_count": 30,
             "is_backward": false}]})",
         std::nullopt, 0},
        {R"({"devices": [{"id": "4", "device_id": 7, "pixel_start": 0, "pixel_count": 30,
             "is_backward": 0}]})",
         std::nullopt, 0},
    };
    for (const auto& c : cases) {
        if (!c.type) {
            // Construction itself throws, so there is no strip to look at and the remaining checks
            // are skipped.
            EXPECT_THROW(stripWith(c.options), json::JsonReadError) << c.options;
            continue;
        }
        const Pixel strip = stripWith(c.options);
        EXPECT_EQ(strip.type, *c.type) << c.options;
        EXPECT_EQ(strip.devices.size(), c.rows) << c.options;
        EXPECT_EQ(strip.programsPath, "/0:/Pixel_31/") << c.options;
    }
    // Index 8 is the row with three devices; a case inserted above it shifts this index.
    const Pixel three = stripWith(cases[8].options);
    const PixelRow& second = three.devices[1];
    // The row number is not in the options. It is the position in the list counted from 1, so the
    // second entry, with id 5, gets row 2.
    EXPECT_EQ(
        std::tuple(second.id, second.row, second.deviceId, second.pixelStart, second.pixelCount),
        std::tuple(5, 2, 7, 30, 20));
    // The count goes on across devices: the third entry is on device 8 instead of 7 and still gets
    // row 3.
    EXPECT_EQ(three.devices[2].row, 3);
}

// Gives the strip tests their item and a snapshot of its state that can be compared and edited as
// JSON.
class PixelTest : public test::KindTest<Pixel> {
protected:
    PixelTest() : KindTest(ItemTypes::pixel) {}

    const std::shared_ptr<Pixel>& strip = item;

    // Keeps two cases apart: "-" means no program is set, while an empty text means there is a
    // program but it has no id.
    static std::string idOf(const std::optional<PixelProgram>& program) {
        return program ? program->id.value_or("") : "-";
    }
    // What the strip shows, colours as 32-bit ARGB, programs as "id:name" and references by id
    // ("-" for none).
    Json fields() const {
        // Starts as an explicit empty array so that a strip without programs gives [] and not
        // null.
        Json listed = Json::array();
        for (const PixelProgram& program : strip->programs)
            listed.push_back(program.id.value_or("") + ":" + program.name);
        return {{"st", strip->st},
                {"br", strip->br},
                {"color", strip->color.argb()},
                {"sensorState", strip->sensorState},
                {"onBr", strip->onBr},
                {"offBr", strip->offBr},
                {"deactiveTime", strip->deactiveTime},
                {"onColor", strip->onColor.argb()},
                {"offColor", strip->offColor.argb()},
                {"stepDelay", strip->stepDelay},
                {"timeout", strip->timeout},
                {"programMode", strip->programMode},
                {"programs", listed},
                {"defaultProgram", idOf(strip->defaultProgram)},
                {"startProgram", idOf(strip->startProgram)},
                {"endProgram", idOf(strip->endProgram)},
                {"effect", static_cast<int>(strip->effect)},
                {"effectsCount", strip->effectsCount}};
    }
};

// The colours are opaque white and opaque black: 4294967295 is FFFFFFFF in hexadecimal and
// 4278190080 is FF000000, with the alpha in the top byte.
TEST_F(PixelTest, StartsWithItsDefaults) {
    EXPECT_EQ(fields(), parseJson(R"({"st": 0, "br": 100, "color": 4294967295, "sensorState": 0,
        "onBr": 100, "offBr": 0, "deactiveTime": 0, "onColor": 4294967295,
        "offColor": 4278190080, "stepDelay": 5, "timeout": 10000, "programMode": false,
        "programs": [], "defaultProgram": "-", "startProgram": "-", "endProgram": "-",
        "effect": 0, "effectsCount": 0})"));
}

// Each report in turn, on what the ones before left; `changed` are the fields it changes.
TEST_F(PixelTest, ABoardReportGivesItsKeysTheProgramListComesInPagesAndOnlyAChangeRedraws) {
    // Colour parts keep their low eight bits, so a red of 300 becomes 44 and the colour FF2C0000,
    // or 4281073664; with g missing, no colour is taken. Program ids may be numbers or text and
    // are held as text. Without append, or with append 0, a page replaces the list; an empty
    // appended page changes nothing but still redraws. References to unknown programs, null
    // references and effect 25 are passed over. A report carrying users is ignored, st included.
    const struct {
        const char* report;
        const char* changed;
        int redraws;
    } cases[] = {
        {R"({"st": 2, "br": 40, "sensorState": 1})", R"({"st": 2, "br": 40, "sensorState": 1})", 1},
        {R"({"reset": 1, "st": 1})", R"({"st": 1})", 1},
        {R"({"r": 300, "g": 0, "b": 0})", R"({"color": 4281073664})", 1},
        {R"({"r": 1, "b": 2})", "{}", 0},
        {R"({"on_color": 4294901760, "off_color": 2148540464, "timeout": 30000,
             "programMode": true})",
         R"({"onColor": 4294901760, "offColor": 2148540464, "timeout": 30000,
             "programMode": true})",
         1},
        {R"({"programs": [{"id": 345, "name": "Sunset"}, {"id": "12", "name": "Wave"}]})",
         R"({"programs": ["345:Sunset", "12:Wave"]})", 1},
        {R"({"programs": [{"id": 7, "name": "Rain"}], "append": 1, "done": 1})",
         R"({"programs": ["345:Sunset", "12:Wave", "7:Rain"]})", 1},
        {R"({"programs": [], "append": 1, "done": 1})", "{}", 1},
        {R"({"defaultProgram": 12, "startProgram": "345", "endProgram": 99})",
         R"({"defaultProgram": "12", "startProgram": "345"})", 1},
        {R"({"endProgram": "7", "effect": 25, "effectsCount": 12})",
         R"({"endProgram": "7", "effectsCount": 12})", 1},
        {R"({"defaultProgram": null, "effect": 19})", R"({"effect": 19})", 1},
        {R"({"programs": [{"id": 8, "name": "Fire"}], "append": 0})", R"({"programs": ["8:Fire"]})",
         1},
        {R"({"users": [{"id": 1}], "st": 0, "programs": []})", "{}", 0},
        {R"({"com": 19, "list": []})", "{}", 0},
    };
    // The snapshot is taken before each report, so everything left by earlier rows is expected to
    // stay. That includes defaultProgram "12" and startProgram "345" after the list has been
    // replaced by one that holds neither.
    for (const auto& c : cases) {
        Json expected = fields();
        expected.update(parseJson(c.changed));
        redraws = 0;
        strip->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(fields(), expected) << c.report;
        EXPECT_EQ(redraws, c.redraws) << c.report;
    }
}

// Keys are applied in turn, so st is taken, the fault throws, and the effect of 3 is never
// reached. A program with a bad name leaves the old list whole instead of adding part of the page.
// programMode has to be a boolean, and 1 does not pass for one.
TEST_F(PixelTest, AMistypedKeyBeforeTheNamedProgramsEndsTheReportWithoutARedraw) {
    const struct {
        const char* report;
        const char* changed;
    } cases[] = {
        {R"({"st": 1, "programMode": 1, "effect": 3})", R"({"st": 1})"},
        {R"({"st": 2, "programs": {"id": 1}, "effect": 3})", R"({"st": 2})"},
        {R"({"st": 1, "programs": [{"id": 1, "name": 5}], "effect": 3})", R"({"st": 1})"},
        {R"({"st": 2, "timeout": "10", "programMode": true})", R"({"st": 2})"},
    };
    // The st values alternate between 1 and 2, so each row shows a fresh change and proves that
    // the key before the fault was applied.
    for (const auto& c : cases) {
        Json expected = fields();
        expected.update(parseJson(c.changed));
        redraws = 0;
        EXPECT_THROW(strip->onUpdateItem(parseJson(c.report)), json::JsonReadError) << c.report;
        EXPECT_EQ(fields(), expected) << c.report;
        EXPECT_EQ(redraws, 0) << c.report;
    }
}

// Only opcode 22 raises the signal; the same pId under opcode 4 does not. The id is looked up in
// the list loaded first and matches as a number or as text. An unknown id still signals, with an
// empty name. Unlike an ordinary report, this answer is not held back by a users key.
TEST_F(PixelTest, TheBoardsAnswerToPlayingNamesTheProgramItRan) {
    strip->onUpdateItem(parseJson(R"({"programs": [{"id": 345, "name": "Sunset"}], "done": 1})"));
    QSignalSpy ran(strip.get(), &Pixel::programRan);
    const struct {
        const char* report;
        const char* name; // nullptr: nothing told
    } cases[] = {
        {R"({"com": 22, "pId": 345})", "Sunset"},
        {R"({"com": 22, "pId": "345"})", "Sunset"},
        {R"({"com": 22, "pId": 346})", ""},
        {R"({"com": 22, "pId": 345, "users": []})", "Sunset"},
        {R"({"com": 4, "pId": 345})", nullptr},
    };
    for (const auto& c : cases) {
        ran.clear();
        strip->onUpdateItem(parseJson(c.report));
        // Ends the test on a wrong count, since ran[0] below needs a recorded signal.
        ASSERT_EQ(ran.size(), c.name ? 1 : 0) << c.report;
        if (c.name) {
            EXPECT_EQ(ran[0][0].value<std::string>(), c.name) << c.report;
        }
    }
}

// The rows share one strip. The commands do not alter it, so the later rows still send brightness
// 100 and white even after 40 and another colour were sent.
TEST_F(PixelTest, EachActionSendsItsTelegramAndTheStripWaitsForTheBoard) {
    // Turns a function that fills in a change into an action for the table. The function is
    // captured by copy because the parameter is gone by the time the action runs; a reference to
    // it would dangle.
    const auto config = [&](std::function<void(StripConfigChange&)> given) {
        return [&, given] {
            StripConfigChange change;
            given(change);
            strip->sendConfigOutputCommand(change);
        };
    };
    // A configuration telegram carries the full settings, not just the changed one. Here these are
    // the defaults, with %1 standing for the time-out and an empty text for a program that is not
    // set.
    const char* settings = R"("sensorState": 0, "stepDelay": 5, "timeout": %1, "deactiveTime": 0,
        "on_br": 100, "off_br": 0, "on_color": 4294967295, "off_color": 4278190080,
        "defaultProgram": "", "startProgram": "", "endProgram": "", "programMode": false,
        "effect": 0, "st": 0, "r": 255, "g": 255, "b": 255, "br": 100)";
    const auto withTimeout = [&](int ms) {
        return "{\"com\": 1, " + QString::fromUtf8(settings).arg(ms).toStdString() + "}";
    };
    // A tap sends 0 for any state other than 0, so state 2 switches off. Giving a brightness
    // switches on, and so does a colour, even against a requested st of 0. A time-out given in the
    // change is raised to at least 1000, but the strip's own 500 goes out untouched when none is
    // given. The st set back to 0 in the third row is also what the configuration rows send.
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> act;
        std::string telegram;
    } cases[] = {
        {"tap while off", [] {}, [&] { strip->onClick(); },
         R"({"com": 2, "st": 1, "br": 100, "r": 255, "g": 255, "b": 255})"},
        {"tap while in state 2", [&] { strip->st = 2; }, [&] { strip->onClick(); },
         R"({"com": 2, "st": 0, "br": 100, "r": 255, "g": 255, "b": 255})"},
        {"a brightness switches on", [&] { strip->st = 0; },
         [&] { strip->sendOnOffCommand({.br = 40}); },
         R"({"com": 2, "st": 1, "br": 40, "r": 255, "g": 255, "b": 255})"},
        {"a colour switches on whatever is asked", [] {},
         [&] { strip->sendOnOffCommand({.st = 0, .color = Color::opaque(10, 128, 30)}); },
         R"({"com": 2, "st": 1, "br": 100, "r": 10, "g": 128, "b": 30})"},
        {"a time-out of 0 goes as 1000", [] {}, config([](StripConfigChange& c) { c.timeout = 0; }),
         withTimeout(1000)},
        {"a time-out of 999 goes as 1000", [] {},
         config([](StripConfigChange& c) { c.timeout = 999; }), withTimeout(1000)},
        {"a time-out of 1000 goes as it is", [] {},
         config([](StripConfigChange& c) { c.timeout = 1000; }), withTimeout(1000)},
        {"a time-out of 1001 goes as it is", [] {},
         config([](StripConfigChange& c) { c.timeout = 1001; }), withTimeout(1001)},
        {"the strip's own short time-out is not the user's choice", [&] { strip->timeout = 500; },
         config([](StripConfigChange&) {}), withTimeout(500)},
    };
    for (const auto& c : cases) {
        c.prepare();
        // Taken after the prepare step and before the action, so that only a change made by the
        // action itself would show.
        const Json before = fields();
        c.act();
        EXPECT_EQ(sentPacket().dump(), telegram(c.telegram.c_str()).dump()) << c.name;
        EXPECT_EQ(fields(), before) << c.name << ": the strip waits for the board";
    }
}

} // namespace
