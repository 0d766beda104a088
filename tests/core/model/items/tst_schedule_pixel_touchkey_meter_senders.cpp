/*
 * Checks the telegrams of schedules, strips, stair lights, touch keys, power items and range
 * meters, and what some of them keep after sending. Two tests give test::expectSent() a table of
 * actions and expected packets; its cases share one world, so a change made by one can be seen in
 * the next. Strips and voltage limits keep their old values after a send, while a touch key takes
 * its options at once, sends them and redraws. Applying a touch key's options makes the other
 * touch keys of its region take and send them too.
 */
#include "core/model/items/pixel/Pixel.h"
#include "core/model/items/power/Power.h"
#include "core/model/items/rangemeter/RangeMeter.h"
#include "core/model/items/stair/Stair.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "core/model/time/Schedule.h"
#include "testkit/ItemSenderCases.h"
#include "testkit/ItemWorld.h"
#include "testkit/LinkWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::ItemWorld;

namespace {

// Packed into one number with full alpha this is 0xFFC80000, the 4291297280 expected for off_color
// below.
constexpr Color red = Color::opaque(200, 0, 0);

} // namespace

TEST(SchedulePixelTouchKeyMeterSenders, EachSenderSendsItsTelegram) {
    ItemWorld world;
    const auto light = world.item<Swl>(ItemTypes::swLight);
    const auto pixel = world.item<Pixel>(ItemTypes::pixel);
    // Sends the same keys as a strip, with an output of its own: st 0, white and br 100.
    const auto stair = world.item<Stair>(ItemTypes::stair);
    // Its scene senders take the id as text and send it as a number: "12" goes as 12, and "12a"
    // sends nothing at all.
    const auto panel = world.item<TouchKeyToggle>(ItemTypes::touchKey);
    const auto power = world.item<Power>(ItemTypes::power);
    // Its window is given in fractions and sent in whole numbers, cut towards zero: 35.2 goes as
    // 35, -3.9 as -3 and 0.99 as 0.
    const auto meter = world.item<RangeMeter>(ItemTypes::rangeMeter);

    // Only the first step is filled in. The next step keeps its zeros and hasNext stays false, yet
    // the telegram carries both.
    Schedule morning(std::string("4512"));
    morning.isOn = true;
    morning.days = 5;
    morning.first.sen = 1;
    morning.first.minutes = 480;
    morning.first.st = 1;

    // The output is not part of a config change, but the strip's config telegrams below carry it:
    // st 1, the colour 10, 20, 30 and br 60.
    pixel->st = 1;
    pixel->br = 60;
    pixel->color = Color::opaque(10, 20, 30);
    // The config telegram refers to a program by its id, so defaultProgram is sent as 7 and not as
    // Sunset.
    const PixelProgram sunset{.item = pixel->id, .name = "Sunset", .id = "7"};
    pixel->programs = {sunset};
    pixel->defaultProgram = sunset;

    // With one field set, the strip's own values fill the rest of the telegram, such as stepDelay
    // 5 and timeout 10000.
    StripConfigChange sensorOn;
    sensorOn.sensorState = 1;
    StripConfigChange everything;
    everything.deactive = 2000;
    // Sent as 19, since the numbers of the effects start at 0.
    everything.effect = LightEffect::effect20;
    everything.offBr = 10;
    everything.offColor = red;
    everything.onBr = 90;
    // The alpha stays in the packed number: 0x80102030 is 2148540464.
    everything.onColor = Color::fromArgb(0x80102030);
    everything.sensorState = 2;
    everything.stepDelay = 20;
    everything.timeout = 30000;
    // Goes as a second argument beside the strip's settings. Its values serve that one call, as
    // the next case sends default program 7 again.
    PixelProgramsChange otherPrograms;
    otherPrograms.defaultProgram = "";
    otherPrograms.startProgram = "8";
    otherPrograms.endProgram = "9";
    otherPrograms.programMode = true;
    // Sets one colour, but the telegram holds all the options. The panel keeps the colour, so the
    // applyTo() case that follows sends 200, 0, 0 as well.
    TouchKeyOptionsChange logo;
    logo.logoColor = red;

    // The order counts: the strip cases that expect default program 7 have to come before the one
    // that clears the programs. An empty telegram list means that nothing may be sent.
    test::expectSent(world.app.sent,
                     {
                         {"every schedule",
                          [&] { light->getAllSchedules(); },
                          ItemTypes::swLight,
                          {R"({"com": 29})"}},
                         {"one schedule by name",
                          [&] { light->getSchedule("4512"); },
                          ItemTypes::swLight,
                          {R"({"name": "4512", "com": 26})"}},
                         {"a schedule stored, its unused step too",
                          [&] { light->saveSchedule(morning); },
                          ItemTypes::swLight,
                          {R"({"com": 27, "name": "4512", "isOn": true,
                  "first": {"sen": 1, "type": 0, "sign": 0, "minutes": 480, "key": 0, "st": 1},
                  "next": {"sen": 0, "type": 0, "sign": 0, "minutes": 0, "key": 0, "st": 0},
                  "days": 5, "hasNext": false})"}},
                         {"a schedule deleted",
                          [&] { light->deleteSchedule("4512"); },
                          ItemTypes::swLight,
                          {R"({"name": "4512", "com": 28})"}},
                         {"strip: one setting, the rest and the output as the strip has them",
                          [&] { pixel->sendConfigOutputCommand(sensorOn); },
                          ItemTypes::pixel,
                          {R"({"com": 1, "sensorState": 1, "stepDelay": 5, "timeout": 10000,
                  "deactiveTime": 0, "on_br": 100, "off_br": 0, "on_color": 4294967295,
                  "off_color": 4278190080, "defaultProgram": "7", "startProgram": "",
                  "endProgram": "", "programMode": false, "effect": 0, "st": 1, "r": 10,
                  "g": 20, "b": 30, "br": 60})"}},
                         {"strip: every setting given",
                          [&] { pixel->sendConfigOutputCommand(everything, otherPrograms); },
                          ItemTypes::pixel,
                          {R"({"com": 1, "sensorState": 2, "stepDelay": 20, "timeout": 30000,
                  "deactiveTime": 2000, "on_br": 90, "off_br": 10, "on_color": 2148540464,
                  "off_color": 4291297280, "defaultProgram": "", "startProgram": "8",
                  "endProgram": "9", "programMode": true, "effect": 19, "st": 1, "r": 10,
                  "g": 20, "b": 30, "br": 60})"}},
                         {"program mode with stored programs",
                          [&] { pixel->changeProgramMode(true); },
                          ItemTypes::pixel,
                          {R"({"com": 1, "sensorState": 0, "stepDelay": 5, "timeout": 10000,
                  "deactiveTime": 0, "on_br": 100, "off_br": 0, "on_color": 4294967295,
                  "off_color": 4278190080, "defaultProgram": "7", "startProgram": "",
                  "endProgram": "", "programMode": true, "effect": 0, "st": 1, "r": 10,
                  "g": 20, "b": 30, "br": 60})"}},
                         {"program mode without programs stays off",
                          [&] {
                              // Without programs, changeProgramMode(true) still sends its
                              // telegram, but with programMode false.
                              pixel->programs.clear();
                              // Held apart from the list, so it needs a reset of its own.
                              pixel->defaultProgram.reset();
                              pixel->changeProgramMode(true);
                          },
                          ItemTypes::pixel,
                          {R"({"com": 1, "sensorState": 0, "stepDelay": 5, "timeout": 10000,
                  "deactiveTime": 0, "on_br": 100, "off_br": 0, "on_color": 4294967295,
                  "off_color": 4278190080, "defaultProgram": "", "startProgram": "",
                  "endProgram": "", "programMode": false, "effect": 0, "st": 1, "r": 10,
                  "g": 20, "b": 30, "br": 60})"}},
                         {"a program played",
                          [&] { pixel->playProgram("345"); },
                          ItemTypes::pixel,
                          {R"({"pId": "345", "com": 22})"}},
                         {"a program deleted",
                          [&] { pixel->deleteProgram("345"); },
                          ItemTypes::pixel,
                          {R"({"pId": "345", "com": 23})"}},
                         {"the program list",
                          [&] { pixel->getPixelPrograms(); },
                          ItemTypes::pixel,
                          {R"({"com": 4})"}},
                         {"stair light: no programs ever",
                          [&] { stair->sendConfigOutputCommand(sensorOn); },
                          ItemTypes::stair,
                          {R"({"com": 1, "sensorState": 1, "stepDelay": 5, "timeout": 10000,
                  "deactiveTime": 0, "on_br": 100, "off_br": 0, "on_color": 4294967295,
                  "off_color": 4278190080, "defaultProgram": "", "startProgram": "",
                  "endProgram": "", "programMode": false, "effect": 0, "st": 0, "r": 255,
                  "g": 255, "b": 255, "br": 100})"}},
                         {"touch key: one option, every option goes, not for all keys",
                          [&] { panel->sendOptionsCommand(SendOptionsType::LogoColor, logo); },
                          ItemTypes::touchKey,
                          {R"({"com": 1, "config": 3, "lockTimeout": 600000,
                  "onColor": {"r": 255, "g": 255, "b": 255}, "offColor": {"r": 0, "g": 0, "b": 0},
                  "logoColor": {"r": 200, "g": 0, "b": 0}, "keyBrightness": 100,
                  "logoBrightness": 100, "all": false})"}},
                         {"touch key: for all keys of the board",
                          [&] { panel->applyTo(true); },
                          ItemTypes::touchKey,
                          {R"({"com": 1, "config": 0, "lockTimeout": 600000,
                  "onColor": {"r": 255, "g": 255, "b": 255}, "offColor": {"r": 0, "g": 0, "b": 0},
                  "logoColor": {"r": 200, "g": 0, "b": 0}, "keyBrightness": 100,
                  "logoBrightness": 100, "all": true})"}},
                         {"a key's scene",
                          [&] { panel->sendScenarioCommand(3, "12"); },
                          ItemTypes::touchKey,
                          {R"({"com": 2, "key": 3, "scene": 12})"}},
                         {"a key's long-press scene",
                          [&] { panel->sendLongScenarioCommand(3, "12"); },
                          ItemTypes::touchKey,
                          {R"({"com": 4, "key": 3, "scene": 12})"}},
                         {"a scene id that is no number",
                          [&] { panel->sendScenarioCommand(3, "12a"); },
                          ItemTypes::touchKey,
                          {}},
                         {"voltage readings",
                          [&] { power->sendRequestStatusCommand(); },
                          ItemTypes::power,
                          {R"({"com": 17})"}},
                         {"range meter: the slider's window truncated",
                          [&] { meter->sendOptionsCommand(true, false, 3000, 10.7, 35.2); },
                          ItemTypes::rangeMeter,
                          {R"({"com": 1, "min": 10, "max": 35, "auto": true, "output": false,
                  "timeout": 3000})"}},
                         {"range meter: truncated towards zero",
                          [&] { meter->sendOptionsCommand(false, true, 0, -3.9, 0.99); },
                          ItemTypes::rangeMeter,
                          {R"({"com": 1, "min": -3, "max": 0, "auto": false, "output": true,
                  "timeout": 0})"}},
                     });
    // Still 0 although telegrams with sensorState 1 and 2 have gone out.
    EXPECT_EQ(pixel->sensorState, 0) << "a strip keeps its settings until the board reports";
}

TEST(SchedulePixelTouchKeyMeterSenders, VoltageLimitsGoAsTheirDistanceFrom220) {
    ItemWorld world;
    const auto power = world.item<Power>(ItemTypes::power);
    // volt is the distance from 220 without a sign: 250 and 190 both give 30, 210 and 230 both
    // give 10. The high limit goes with com 3, the low one with com 4.
    const struct {
        bool high;
        std::int64_t limit;
        const char* telegram;
    } cases[] = {
        {true, 250, R"({"com": 3, "volt": 30})"},  {true, 210, R"({"com": 3, "volt": 10})"},
        {false, 190, R"({"com": 4, "volt": 30})"}, {false, 230, R"({"com": 4, "volt": 10})"},
        {false, 220, R"({"com": 4, "volt": 0})"},
    };
    std::vector<test::SenderCase> sends;
    // c refers to the array element, not to a copy, so the actions that capture it by reference
    // can still run after the loop.
    for (const auto& c : cases)
        sends.push_back({c.telegram,
                         [&power, &c] {
                             if (c.high)
                                 power->setHighVoltage(c.limit);
                             else
                                 power->setLowVoltage(c.limit);
                         },
                         ItemTypes::power,
                         {c.telegram}});
    test::expectSent(world.app.sent, sends);
    // The last limits sent were 210 and 220, but the item has neither of them.
    EXPECT_EQ(power->high, 250) << "the limits follow the board's report";
    EXPECT_EQ(power->low, 180);
}

TEST(SchedulePixelTouchKeyMeterSenders, ATouchKeyKeepsTheOptionsItSendsAndRedraws) {
    ItemWorld world;
    const auto panel = world.item<TouchKeyToggle>(ItemTypes::touchKey);
    // Attached before the send so that its redraw is counted.
    test::Redraws redraws(*panel);
    TouchKeyOptionsChange change;
    // The type passed below names the key brightness alone, yet the colour in the same change is
    // taken too.
    change.keyBr = 40;
    change.onColor = red;
    // The type decides the packet's config, here 4, and the last argument goes out as all.
    panel->sendOptionsCommand(SendOptionsType::KeyBrightness, change, true);

    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(panel->keyBrightness, 40);
    EXPECT_EQ(panel->onColor, red);
    EXPECT_EQ(panel->logoBrightness, 100) << "what is not given stays";
    EXPECT_EQ(panel->offColor, colors::black);
    const std::vector<Json> packets = world.app.sent.packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0]["config"], 4);
    EXPECT_EQ(packets[0]["keyBrightness"], 40);
    EXPECT_EQ(packets[0]["all"], true);
}

TEST(SchedulePixelTouchKeyMeterSenders, ARegionsTouchKeysEachTakeThisKeysOptionsAndSendThem) {
    const test::ItemFixtureIds ids;
    // The touch keys sit on one board, so being reached depends on the region and not on the
    // device.
    const auto touchKey = [&](std::int64_t id, std::int64_t regionId) {
        Json record = test::LinkWorld::itemRecord(id, ids.deviceId, ItemTypes::touchKey);
        record["region_id"] = regionId;
        return record;
    };
    // In the right region but of another kind, so no packet may go to it.
    Json light = test::LinkWorld::itemRecord(5, ids.deviceId, ItemTypes::swLight);
    light["region_id"] = ids.regionId;
    // The source, item 3, stands between 1 and 4, so the expected order 1, 3, 4 shows that it does
    // not go first.
    ItemWorld world(Json::array({touchKey(1, ids.regionId), touchKey(2, ids.regionId + 1), light,
                                 touchKey(3, ids.regionId), touchKey(4, ids.regionId)}));
    // The cast gives null for an item of another kind, so this may be asked for ids 1 to 4 but not
    // for the light, 5.
    const auto panelOf = [&](std::int64_t id) {
        return std::dynamic_pointer_cast<TouchKeyToggle>(world.building().findItem(id));
    };
    const auto source = panelOf(3);
    source->keyBrightness = 30;
    source->logoBrightness = 20;
    source->onColor = red;
    source->offColor = Color::opaque(0, 0, 9);
    source->logoColor = Color::opaque(0, 7, 0);
    // Differs from the 600000 of the others to show that the lock time-out is not copied along
    // with the colours and brightnesses.
    panelOf(4)->lockTimeout = 1000;

    // Even with false the region's other touch keys take the options and send them; the argument
    // goes out as all in each packet.
    source->applyTo(false);

    std::vector<std::int64_t> sentTo;
    // Taken by value, since keys are erased from it below.
    for (Json packet : world.app.sent.packets()) {
        const std::int64_t id = packet["id"];
        sentTo.push_back(id);
        EXPECT_EQ(packet["lockTimeout"], id == 4 ? 1000 : 600000) << "its own lock time-out";
        // The id and the lock time-out differ between items; without them, one text must fit the
        // three packets.
        packet.erase("id");
        packet.erase("lockTimeout");
        // Parsing and dumping the expected text drops its line breaks and spacing, so it can be
        // compared with the packet's dump.
        EXPECT_EQ(packet.dump(), parseJson(R"({"com": 1, "config": 0,
            "onColor": {"r": 200, "g": 0, "b": 0}, "offColor": {"r": 0, "g": 0, "b": 9},
            "logoColor": {"r": 0, "g": 7, "b": 0}, "keyBrightness": 30, "logoBrightness": 20,
            "all": false})")
                                     .dump())
            << id;
    }
    EXPECT_EQ(sentTo, (std::vector<std::int64_t>{1, 3, 4})) << "this region's, in item order";
    EXPECT_EQ(world.app.sent.all.size(), 3u) << "one command each";
    EXPECT_EQ(panelOf(1)->keyBrightness, 30) << "each keeps what it sent";
    EXPECT_EQ(panelOf(4)->logoColor, Color::opaque(0, 7, 0));
    EXPECT_EQ(panelOf(2)->keyBrightness, 100) << "another region's stays";
}
