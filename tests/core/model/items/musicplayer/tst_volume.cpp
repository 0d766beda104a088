/*
 * Checks the volume value type on its own: reading it from a reply and writing it back, converting
 * between the stored master level and a linear slider position, and packing the levels into a
 * set-options command. The conversions work on one field of the value and need no player.
 */
#include "core/model/items/musicplayer/Volume.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

#include <limits>

using namespace halvoro;

// Levels are required but the enabled flags are not: a missing flag reads as on, and only
// ch2Enabled is given here. Comparing the dumped text also checks the order of the keys.
TEST(Volume, ReadsEveryLevelAndDefaultsMissingFlagsToOn) {
    const Json reply = parseJson(R"({"input": 1, "master": 40, "bass": 7, "treble": 9,
        "ch1": 10, "ch2": 20, "ch3": 30, "ch4": 40, "ch2Enabled": false})");
    const Volume volume = Volume::fromJson(reply);
    EXPECT_EQ(volume.ch[3], 40);
    EXPECT_EQ(volume.toJson().dump(),
              parseJson(R"({"input": 1, "master": 40, "bass": 7, "treble": 9, "ch1": 10,
                  "ch2": 20, "ch3": 30, "ch4": 40, "ch1Enabled": true, "ch2Enabled": false,
                  "ch3Enabled": true, "ch4Enabled": true})")
                  .dump());
    for (const char* key : {"input", "master", "bass", "treble", "ch1", "ch4"}) {
        Json missing = reply;
        missing.erase(key);
        EXPECT_THROW(Volume::fromJson(missing), json::JsonReadError) << key;
    }
}

// Both directions drop the fraction, so a round trip is not exact: slider 60 gives master 63, and
// 63 reads back as 59. Positions from 0 to 1 all give level 0, while level 0 reads back as 1.
TEST(Volume, MasterFollowsALogarithmicSlider) {
    const std::pair<double, std::int64_t> cases[] = {
        {0, 0}, {0.5, 0}, {1, 0}, {10, 35}, {60, 63}, {100, 71},
    };
    for (const auto& [linear, master] : cases) {
        Volume volume;
        volume.setMasterLog(linear);
        EXPECT_EQ(volume.master, master) << linear;
    }
    Volume volume;
    volume.master = 63;
    EXPECT_EQ(volume.masterLinear(), 59);
    volume.master = 31;
    EXPECT_EQ(volume.masterLinear(), 7);
    volume.master = 0;
    EXPECT_EQ(volume.masterLinear(), 1);
    // The linear value grows exponentially with the level, and converting a double that does not
    // fit into a 64-bit integer is undefined in C++. Hence the result stops at the largest
    // integer.
    const std::pair<std::int64_t, std::int64_t> beyond[] = {
        {-2000, 0},
        {674, std::numeric_limits<std::int64_t>::max()}, // 9.7e18: the first level beyond range
        {1000, std::numeric_limits<std::int64_t>::max()},
        {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& [level, linear] : beyond) {
        volume.master = level;
        EXPECT_EQ(volume.masterLinear(), linear) << level << ": clamped, never undefined";
    }
}

// The enabled flags are not part of levels(), so they do not appear in the sent text. The 2
// becomes the port and the 5 the user.
TEST(Volume, SetsAPlayerToItsEightLevels) {
    const Volume volume = Volume::fromJson(parseJson(R"({"input": 1, "master": 40, "bass": 7,
        "treble": 9, "ch1": 10, "ch2": 20, "ch3": 30, "ch4": 40})"));
    EXPECT_EQ(
        COMM_AUDIO_SET_OPTIONS(2, volume.levels()).jsonTextSentBy(5),
        R"({"treble":9,"bass":7,"input":1,"master":40,"ch1":10,"ch2":20,"ch3":30,"ch4":40,"port":2,"r":-1,"tick":0,"user":5})");
}
