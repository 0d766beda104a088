/*
 * Switches items of several kinds and compares the telegram they build with the one that leaves.
 * In each case the item is prepared, getOnOffCommand() is checked against the expected JSON, and
 * sendOnOff() must then send that same JSON as one packet to the main board.
 */
#include "core/model/items/dimmer/Dimmer.h"
#include "core/model/items/fan/Fan.h"
#include "core/model/items/newlight/NewLight.h"
#include "core/model/items/rgb/Rgb.h"
#include "core/model/items/swl/Swl.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

TEST(OnOffItem, EverySwitchableKindBuildsItsOutputTelegram) {
    RecordWorld world;
    const auto id = [](ItemTypes kind) { return std::to_string(test::itemIdOf(kind)); };
    const auto dimmer = world.item<Dimmer>(ItemTypes::dimLight);
    const auto rgb = world.item<Rgb>(ItemTypes::rgbLight);
    struct Case {
        const char* name;
        // Runs just before the check, so a case can set the state its telegram depends on.
        std::function<void()> prepare;
        std::shared_ptr<OnOffItem> item;
        bool on;
        std::string expected;
    };
    // Cases share items, so the default RGB light has to come before the case that changes its
    // colour. A dimmer at 0 goes on with br 50, while a brightness of 30 is sent as it is, even
    // when switching off.
    const Case cases[] = {
        {"switched light on", [] {}, world.item<Swl>(ItemTypes::swLight), true,
         R"({"id": )" + id(ItemTypes::swLight) + R"(, "com": 2, "st": 1})"},
        {"fan off", [] {}, world.item<Fan>(ItemTypes::fan), false,
         R"({"id": )" + id(ItemTypes::fan) + R"(, "com": 2, "st": 0})"},
        {"dimmer at zero brightness", [&] { dimmer->br = 0; }, dimmer, true,
         R"({"id": )" + id(ItemTypes::dimLight) + R"(, "com": 2, "st": 1, "br": 50})"},
        {"dimmer keeps its brightness", [&] { dimmer->br = 30; }, dimmer, false,
         R"({"id": )" + id(ItemTypes::dimLight) + R"(, "com": 2, "st": 0, "br": 30})"},
        {"tunable light", [] {}, world.item<NewLight>(ItemTypes::newLight), true,
         R"({"id": )" + id(ItemTypes::newLight) + R"(, "com": 2, "st": 1, "br": 50, "temp": 50})"},
        {"default RGB light", [] {}, rgb, true,
         R"({"id": )" + id(ItemTypes::rgbLight) +
             R"(, "com": 2, "a": 255, "r": 255, "g": 255, "b": 255, "mode": 1, "st": 1,
                "swt": 1000, "cn": 1})"},
        {"RGB light of transparent black",
         [&] {
             // Sent as it stands, all zeros; multiColor then turns mode from 1 to 2.
             rgb->color = Color::fromArgb(0);
             rgb->multiColor = true;
         },
         rgb, true,
         R"({"id": )" + id(ItemTypes::rgbLight) +
             R"(, "com": 2, "a": 0, "r": 0, "g": 0, "b": 0, "mode": 2, "st": 1, "swt": 1000,
                "cn": 1})"},
    };
    test::SentCommands& router = world.session.sent;
    for (const Case& c : cases) {
        c.prepare();
        const Json expected = parseJson(c.expected);
        EXPECT_EQ(c.item->getOnOffCommand(c.on), expected) << c.name;
        // Drops what earlier cases sent, so the count of 1 below belongs to this call alone.
        router.clear();
        c.item->sendOnOff(c.on);
        ASSERT_EQ(router.all.size(), 1u) << c.name;
        EXPECT_EQ(router.packets(), std::vector<Json>{expected}) << c.name;
        EXPECT_EQ(router.all[0].device, &world.mainBoard()) << c.name;
    }
}
