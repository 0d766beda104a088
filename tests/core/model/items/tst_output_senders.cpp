/*
 * Calls the senders of switchable items and checks the exact packet each puts on the wire.
 * expectTelegrams() runs a table of cases one after another on items that live as long as the
 * test, so a value kept by one call shows up in later telegrams. That separates the values an item
 * keeps from those that serve a single call. The last test switches the lights of a region through
 * the building instead of through single items.
 */
#include "core/model/building/RegionSwitch.h"
#include "core/model/items/dimmer/Dimmer.h"
#include "core/model/items/doorlock/DoorLock.h"
#include "core/model/items/fan/Fan.h"
#include "core/model/items/newlight/NewLight.h"
#include "core/model/items/outlet/Outlet.h"
#include "core/model/items/rgb/Rgb.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/items/wac/Wac.h"
#include "testkit/ItemWorld.h"
#include "testkit/LinkWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace halvoro;
using test::ItemWorld;

namespace {

// What each sender puts on the wire, as the only packet of its command.
struct SenderCase {
    const char* name;
    std::function<void()> send;
    // Also yields the id that the packet must carry.
    ItemTypes kind;
    const char* telegram; // without "id"
};

// Runs the cases in the given order without resetting the items. A failed ASSERT leaves this
// function but not the calling test, whose later lines still run.
void expectTelegrams(ItemWorld& world, const std::vector<SenderCase>& cases) {
    for (const SenderCase& c : cases) {
        world.app.sent.clear();
        c.send();
        // The id goes in first, then the telegram's keys as written, and both sides are compared
        // as text.
        Json expected = Json::object();
        expected["id"] = test::itemIdOf(c.kind);
        const Json given = parseJson(c.telegram);
        for (const auto& [key, value] : given.items())
            expected[key] = value;
        ASSERT_EQ(world.app.sent.all.size(), 1u) << c.name;
        const std::vector<Json> packets = world.app.sent.packets();
        // One command may carry several packets, so their number is checked apart; the check is
        // fatal because packets[0] follows.
        ASSERT_EQ(packets.size(), 1u) << c.name;
        EXPECT_EQ(packets[0].dump(), expected.dump()) << c.name << ": keys in order";
    }
}

} // namespace

TEST(OutputSenders, EachKindSendsWhatItsCallerGaveAndKeepsIt) {
    ItemWorld world;
    const auto outlet = world.item<Outlet>(ItemTypes::outlet);
    const auto wac = world.item<Wac>(ItemTypes::wac);
    const auto lock = world.item<DoorLock>(ItemTypes::doorLock);
    const auto rgb = world.item<Rgb>(ItemTypes::rgbLight);
    outlet->st = 1;
    // Values left out of a call come from the item. The outlet's second call gives state 0, yet
    // the third sends 1 again, so a given state is not kept, while delay and protection are. The
    // cooler's pump 1 from its first call goes out again in the second, and the speed 1 kept there
    // makes nextStatus 6 in the auto command.
    expectTelegrams(
        world,
        {
            {"outlet, state only", [&] { outlet->sendOnOffCommand(); }, ItemTypes::outlet,
             R"({"com": 2, "st": 1, "delay": 0, "protected": 0})"},
            {"outlet, protection", [&] { outlet->sendOnOffCommand(std::nullopt, true, 0); },
             ItemTypes::outlet, R"({"com": 3, "st": 0, "delay": 0, "protected": 1})"},
            {"outlet, delay and protection: the delay's opcode",
             [&] { outlet->sendOnOffCommand(90000, false); }, ItemTypes::outlet,
             R"({"com": 10, "st": 1, "delay": 90000, "protected": 0})"},
            {"cooler, pump given", [&] { wac->sendOnOffCommand(1); }, ItemTypes::wac,
             R"({"com": 2, "st": 0, "speed": 0, "pump": 1})"},
            {"cooler, speed and state given", [&] { wac->sendOnOffCommand(std::nullopt, 1, 1); },
             ItemTypes::wac, R"({"com": 2, "st": 1, "speed": 1, "pump": 1})"},
            {"cooler auto on at high speed", [&] { wac->updateWithTimerCommand(); }, ItemTypes::wac,
             R"({"com": 11, "status": 4, "nextStatus": 6, "timer": 60000})"},
            {"door lock pulse", [&] { lock->sendOnOffCommand(); }, ItemTypes::doorLock,
             R"({"com": 11, "status": 1, "nextStatus": 0, "timer": 500})"},
        });
    // Left by the third outlet call: protection went to 1 in the second and back to 0.
    EXPECT_EQ(outlet->delay, 90000);
    EXPECT_EQ(outlet->isProtected, 0);
    // Low speed turns the nextStatus of the same command from 6 to 5.
    wac->speed = 0;
    expectTelegrams(
        world, {{"cooler auto on at low speed", [&] { wac->updateWithTimerCommand(); },
                 ItemTypes::wac, R"({"com": 11, "status": 4, "nextStatus": 5, "timer": 60000})"}});
}

TEST(OutputSenders, AnRgbLightTakesItsChangesBeforeItSends) {
    ItemWorld world;
    const auto rgb = world.item<Rgb>(ItemTypes::rgbLight);
    // Switching on with no colour given replaces transparent black by opaque white, so the first
    // telegram has 255 for a, r, g and b.
    rgb->color = Color::fromArgb(0);
    // The first call sends st 1 but does not store it; the second gives no state and so sends this
    // 0.
    rgb->st = 0;
    expectTelegrams(world,
                    {
                        {"switched on while transparent black: white",
                         [&] {
                             rgb->sendOnOffCommand({.changeMode = false,
                                                    .color = std::nullopt,
                                                    .colorChangeTimeMs = std::nullopt,
                                                    .multiColor = std::nullopt,
                                                    .numberOfColors = std::nullopt,
                                                    .st = 1});
                         },
                         ItemTypes::rgbLight,
                         R"({"com": 2, "a": 255, "r": 255, "g": 255, "b": 255, "mode": 1, "st": 1,
                 "swt": 1000, "cn": 1})"},
                        {"mode inverted, list changed, the light's own state",
                         [&] {
                             // changeMode inverts the mode, here from 1 to 2. The other given
                             // values replace the light's own before the telegram is built, so it
                             // already shows 500 and 3.
                             rgb->sendOnOffCommand({.changeMode = true,
                                                    .color = Color::opaque(10, 20, 30),
                                                    .colorChangeTimeMs = 500,
                                                    .multiColor = std::nullopt,
                                                    .numberOfColors = 3,
                                                    .st = std::nullopt});
                         },
                         ItemTypes::rgbLight,
                         R"({"com": 2, "a": 255, "r": 10, "g": 20, "b": 30, "mode": 2, "st": 0,
                 "swt": 500, "cn": 3})"},
                    });
    EXPECT_TRUE(rgb->multiColor);
    EXPECT_EQ(rgb->colorList.count, 3);
}

TEST(OutputSenders, ASensorLinkTakesTheGivenValuesAndAChosenSensorTurnsItOn) {
    ItemWorld world;
    const auto dimmer = world.item<Dimmer>(ItemTypes::dimLight);
    // Choosing a sensor sends a time-out of 10000 in place of this one. The next call chooses none
    // and sends 30000 and id 0, so neither the sensor nor its time-out was kept.
    dimmer->sensor.timeout = 30000;
    dimmer->sensor.onBr = 80;
    // Sets the sensor alone; with an id given, the telegram has st 1 although the change names no
    // state.
    const auto sensorOf = [](std::int64_t id) {
        SensorChange change;
        change.sensorId = id;
        return change;
    };
    SensorChange offBrightness;
    offBrightness.offBr = 20;
    SensorChange rgbColours;
    rgbColours.onColor = Color::opaque(1, 2, 3);
    expectTelegrams(
        world,
        {
            {"switched light: a sensor chosen",
             [&] { world.item<Swl>(ItemTypes::swLight)->sendSetSensorCommand(sensorOf(77)); },
             ItemTypes::swLight, R"({"com": 13, "sen": {"id": 77, "st": 1, "timeout": 10000}})"},
            {"dimmer: a sensor chosen sets 10 s",
             [&] { dimmer->sendSetSensorCommand(sensorOf(77)); }, ItemTypes::dimLight,
             R"({"com": 13, "sen": {"id": 77, "st": 1, "timeout": 10000, "on_br": 80,
                 "off_br": 0}})"},
            {"dimmer: one value, the rest its own",
             [&] { dimmer->sendSetSensorCommand(offBrightness); }, ItemTypes::dimLight,
             R"({"com": 13, "sen": {"id": 0, "st": 0, "timeout": 30000, "on_br": 80,
                 "off_br": 20}})"},
            {"tunable light: its record's defaults",
             [&] { world.item<NewLight>(ItemTypes::newLight)->sendSetSensorCommand({}); },
             ItemTypes::newLight,
             R"({"com": 13, "sen": {"id": 0, "st": 0, "timeout": 10000, "on_br": 100,
                 "off_br": 0, "on_temp": 100, "off_temp": 100}})"},
            {"fan: a sensor chosen",
             [&] { world.item<Fan>(ItemTypes::fan)->sendSetSensorCommand(sensorOf(5)); },
             ItemTypes::fan, R"({"com": 13, "sen": {"id": 5, "st": 1, "timeout": 10000}})"},
            {"RGB light: colours",
             [&] { world.item<Rgb>(ItemTypes::rgbLight)->sendSetSensorCommand(rgbColours); },
             ItemTypes::rgbLight,
             R"({"com": 13, "sen": {"id": 0, "st": 0, "timeout": 10000,
                 "onColor": {"r": 1, "g": 2, "b": 3}, "offColor": {"r": 0, "g": 0, "b": 0}}})"},
        });
}

TEST(OutputSenders, ARegionsLightsSwitchInOneCommandToTheMainBoard) {
    const test::ItemFixtureIds ids;
    const auto light = [&](std::int64_t id, ItemTypes kind, std::int64_t regionId) {
        Json record = test::LinkWorld::itemRecord(id, ids.deviceId, kind);
        record["region_id"] = regionId;
        return record;
    };
    // Only 1, 3 and 5 are lights of the region: 2 is a fan and 4 is in the next region.
    ItemWorld world(Json::array({light(1, ItemTypes::swLight, ids.regionId),
                                 light(2, ItemTypes::fan, ids.regionId),
                                 light(3, ItemTypes::dimLight, ids.regionId),
                                 light(4, ItemTypes::swLight, ids.regionId + 1),
                                 light(5, ItemTypes::swLight, ids.regionId)}));
    switchRegionLights(world.building(), ids.regionId, false);
    // The three packets travel in one command, so sent.all has one entry while packets() lists
    // three.
    ASSERT_EQ(world.app.sent.all.size(), 1u);
    EXPECT_EQ(world.app.sent.all[0].device, &world.mainBoard());
    std::vector<std::int64_t> switched;
    for (const Json& packet : world.app.sent.packets()) {
        switched.push_back(packet["id"]);
        EXPECT_EQ(packet["st"], 0);
    }
    EXPECT_EQ(switched, (std::vector<std::int64_t>{1, 3, 5})) << "fans and other regions stay";

    world.app.sent.clear();
    // No record above uses this region, so not even an empty command may go out.
    switchRegionLights(world.building(), ids.regionId + 7, true);
    EXPECT_TRUE(world.app.sent.all.empty()) << "a region without lights sends nothing";
}
