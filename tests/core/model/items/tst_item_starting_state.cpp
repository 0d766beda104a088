/*
 * Builds typed items from option texts and checks the fields they start with. made() parses the
 * text, makes a generic item and converts it to the class under test. Options may be absent, null
 * or of the wrong JSON type, and the classes differ in their answer: some fields fall back to a
 * default, others make the conversion throw.
 */
#include "core/model/items/curtain/Curtain.h"
#include "core/model/items/fancoil/AirConditioner.h"
#include "core/model/items/gsm/Gsm.h"
#include "core/model/items/luxmeter/LuxMeter.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/pixel/Pixel.h"
#include "core/model/items/stair/Stair.h"
#include "core/model/items/thcontrol/THControl.h"
#include "core/model/items/thermostat/Thermostat.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// A typed item of class T made from a generic item with id 1 and these options.
template <typename T> T made(const char* options, const char* name = "item") {
    // T is built from the generic item, so an exception from either step reaches the caller, as
    // the EXPECT_THROW checks need. The text "null" gives options that are JSON null, not an
    // absent key.
    return T(*Item::fromJson(Json{{"id", 1}, {"name", name}, {"options", parseJson(options)}}));
}

} // namespace

TEST(ItemStartingState, CurtainTakesItsAxisAndPeriodFromTheOptions) {
    struct Case {
        const char* options;
        CurtainAxis axis;
        int frame;
        std::int64_t periodMs;
    };
    // frame times periodMs gives the timer or just under it: 7000 is 7 frames of 1000 ms, while
    // 1001 is 5 frames of 200 ms, 1000 in all. An unknown type falls back to vertical_door, and an
    // absent or huge timer to 6 frames of 1000 ms.
    const Case cases[] = {
        {R"({"type": "vertical_curtain", "timer": 7000})", CurtainAxis::vertical_curtain, 7, 1000},
        {R"({"type": "horizontal_curtain", "timer": 1001})", CurtainAxis::horizontal_curtain, 5,
         200},
        {R"({"type": "sideways", "timer": 6000})", CurtainAxis::vertical_door, 6, 1000},
        {R"({"type": "horizontal_door", "timer": "6000"})", CurtainAxis::horizontal_door, 6, 1000},
        {R"({"timer": 1e300})", CurtainAxis::vertical_door, 6, 1000},
        {"null", CurtainAxis::vertical_door, 6, 1000},
    };
    for (const Case& c : cases) {
        const auto curtain = made<Curtain>(c.options);
        EXPECT_EQ(curtain.axis, c.axis) << c.options;
        EXPECT_EQ(curtain.frame, c.frame) << c.options;
        EXPECT_EQ(curtain.framePeriodMs, c.periodMs) << c.options;
    }
}

TEST(ItemStartingState, ClimateItemsReadTheirFlags) {
    const auto plain = made<Thermostat>("null");
    EXPECT_EQ(*plain.options, parseJson(R"({"type": "AM2301", "has_temp": 1})"));
    EXPECT_TRUE(plain.hasTemp());
    EXPECT_FALSE(plain.hasHumidity());
    EXPECT_TRUE(made<Thermostat>(R"({"has_humidity": 1})").hasAtLeastOne());
    // A flag counts only as the number 1: the JSON value true does not set has_temp, and 2 below
    // does not set is_humidity.
    EXPECT_FALSE(made<Thermostat>(R"({"has_temp": true})").hasAtLeastOne());

    const auto humidity = made<THControl>(R"({"is_humidity": 1, "type": "both"})");
    EXPECT_TRUE(humidity.isHumidity);
    EXPECT_TRUE(humidity.isBoth);
    const auto reducer = made<THControl>(R"({"is_humidity": 2, "type": "reducer"})");
    EXPECT_FALSE(reducer.isHumidity);
    EXPECT_FALSE(reducer.isBoth);

    EXPECT_EQ(made<AirConditioner>(R"({"min_speed": 2})").minSpeed, 2);
    // A null speed reads as 0, but a speed given as text throws instead of being converted.
    EXPECT_EQ(made<AirConditioner>(R"({"min_speed": null})").minSpeed, 0);
    EXPECT_THROW(made<AirConditioner>(R"({"min_speed": "2"})"), std::exception);

    EXPECT_EQ(made<LuxMeter>(R"({"type": "BH1750"})").type, "BH1750");
    EXPECT_EQ(made<LuxMeter>("null").type, "");
    EXPECT_THROW(made<LuxMeter>(R"({"type": 5})"), std::exception);
}

TEST(ItemStartingState, StripsNameTheirTypeExactly) {
    struct Case {
        const char* options;
        std::optional<PixelType> pixel;
        std::optional<StairType> stair;
    };
    // An empty optional means that building the item must throw. The name single becomes dim for a
    // pixel strip but stays single for a stair light. Letter case matters, and an absent type
    // gives dim in both.
    const Case cases[] = {
        {R"({"type": "single"})", PixelType::dim, StairType::single},
        {R"({"type": "singleColor"})", PixelType::singleColor, std::nullopt},
        {R"({"type": "relay"})", PixelType::relay, StairType::relay},
        {R"({"type": "RGB"})", std::nullopt, std::nullopt},
        {R"({"type": "Single"})", std::nullopt, std::nullopt},
        {R"({"type": 1})", std::nullopt, std::nullopt},
        {R"({})", PixelType::dim, StairType::dim},
        {"null", PixelType::dim, StairType::dim},
    };
    for (const Case& c : cases) {
        if (c.pixel) {
            EXPECT_EQ(made<Pixel>(c.options).type, *c.pixel) << c.options;
        } else {
            EXPECT_THROW(made<Pixel>(c.options), std::exception) << c.options;
        }
        if (c.stair) {
            EXPECT_EQ(made<Stair>(c.options).type, *c.stair) << c.options;
        } else {
            EXPECT_THROW(made<Stair>(c.options), std::exception) << c.options;
        }
    }
}

TEST(ItemStartingState, PixelStripNumbersItsRows) {
    const auto strip = made<Pixel>(R"({"devices": [
        {"id": 4, "device_id": 100, "pixel_start": 0, "pixel_count": 30, "is_backward": 0},
        {"id": 5, "device_id": 101, "pixel_start": 30, "pixel_count": 20, "is_backward": 1},
        {"id": 6, "device_id": 101, "pixel_start": 50, "pixel_count": 10, "is_backward": 0}]})");
    ASSERT_EQ(strip.devices.size(), 3u);
    // Rows count from 1 in list order, whatever the id or device_id: index 2 is row 3 and index 1
    // is row 2, though both are on device 101.
    EXPECT_EQ(strip.devices[2].title(), "ردیف 3");
    EXPECT_EQ(strip.devices[1].row, 2);
    EXPECT_EQ(strip.devices[1].deviceId, 101);
    EXPECT_EQ(strip.devices[1].pixelStart, 30);
    EXPECT_EQ(strip.programsPath, "/0:/Pixel_1/");
    // is_backward has to be a number; the boolean false makes the whole strip throw.
    EXPECT_THROW(made<Pixel>(R"({"devices": [{"id": 4, "device_id": 100, "pixel_start": 0,
        "pixel_count": 30, "is_backward": false}]})"),
                 std::exception);
}

TEST(ItemStartingState, MusicPlayerReadsItsSpeakersAndInputs) {
    const auto player = made<MusicPlayer>(R"({"spk1_volume": 80, "spk1_region_id": 11,
        "spk2_volume": 60, "spk4_region_id": 12, "input1_title": "TV", "input2_title": 7})",
                                          "Hall");
    ASSERT_EQ(player.channels.size(), 4u);
    EXPECT_EQ(player.channels[0].volume, 80);
    EXPECT_EQ(player.channels[0].regionId, 11);
    EXPECT_EQ(player.channels[2].volume, 0) << "missing speaker options read as 0";
    EXPECT_EQ(player.channels[3].channel, 4);
    EXPECT_EQ(player.channels[3].regionId, 12);
    EXPECT_EQ(player.volume.getInputName(1), "TV");
    EXPECT_EQ(player.volume.getInputName(2), "ورودی 2") << "a title that is no text";
    EXPECT_EQ(player.title(), "Hall");

    // The text volume of speaker 2 ends the reading without an exception: speaker 1 stays, no
    // further channel is added, and the title TV is not taken.
    const auto cut = made<MusicPlayer>(R"({"spk1_volume": 5, "spk2_volume": "x",
        "input1_title": "TV"})");
    EXPECT_EQ(cut.channels.size(), 1u);
    EXPECT_EQ(cut.volume.getInputName(1), "ورودی 1");
    EXPECT_TRUE(made<MusicPlayer>("null").channels.empty());
}

TEST(ItemStartingState, GsmTakesItsNumberWhenItIsAText) {
    EXPECT_EQ(made<Gsm>(R"({"mobile": "09120000002"})").mobile, "09120000002");
    // A number is not turned into text, so the field ends up as it does without options.
    EXPECT_EQ(made<Gsm>(R"({"mobile": 9120000002})").mobile, "");
    EXPECT_EQ(made<Gsm>("null").mobile, "");
}
