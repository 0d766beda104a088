/*
 * Checks the JSON text of telegrams that set outputs, keys and sensors, the bridge command that
 * carries one, and the turning of colour fractions into channels. Telegrams are built, dumped and
 * compared as strings, so key order and number form count along with the values. Constructor
 * arguments do not always go out as given: flags can choose an opcode or a mode, and some
 * telegrams drop the alpha channel. The colour test covers the step before, where fractions become
 * the 0 to 255 channels that the colour telegrams write.
 */
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/protocol/telegram/AIR_CONDITIONER_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/DC_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/DOOR_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/FULL_STATE_REQUEST.h"
#include "core/protocol/telegram/NEWLIGHT_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/OUTLET_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/PIXEL_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/RGB_UPDATE_COLOR.h"
#include "core/protocol/telegram/RGB_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/SET_KEY.h"
#include "core/protocol/telegram/SET_SENSOR.h"
#include "core/protocol/telegram/SWC_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/THC_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/WAC_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/WAC_UPDATE_OUTPUT_WITH_TIMER.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace halvoro;

TEST(Telegrams, EachWritesIdComAndItsKeysInWireOrder) {
    const ColorChannels white{255, 255, 255, 255};
    // Channels are listed as alpha, red, green, blue, so this is a 128, r 0, g 128, b 128. The
    // lone zero exposes a misplaced red, which white cannot do. RGB_UPDATE_COLOR and
    // PIXEL_UPDATE_OUTPUT write no alpha at all.
    const ColorChannels teal{128, 0, 128, 128};
    // For RGB_UPDATE_OUTPUT the flag after the colour selects mode: false gives 1, true gives 2.
    // For the outlet the last two flags mark a changed delay and a changed protection: neither
    // gives com 2, protection alone com 3, and a delay com 10 with or without protection. The
    // protected value itself is written in all four rows, whichever opcode is chosen.
    const struct {
        std::shared_ptr<TelegramCommand> telegram;
        // Doubles keep their fraction, so 24.0 must not become 24. SET_SENSOR nests its object
        // under sen, which keeps the sensor's id 30 apart from the telegram's id 15.
        const char* json;
    } cases[] = {
        {std::make_shared<FULL_STATE_REQUEST>(12), R"({"id":12,"com":7})"},
        {std::make_shared<SWC_UPDATE_OUTPUT>(3, 1), R"({"id":3,"com":2,"st":1})"},
        {std::make_shared<DC_UPDATE_OUTPUT>(4, 1, 50), R"({"id":4,"com":2,"st":1,"br":50})"},
        {std::make_shared<NEWLIGHT_UPDATE_OUTPUT>(5, 0, 80, 200),
         R"({"id":5,"com":2,"st":0,"br":80,"temp":200})"},
        {std::make_shared<RGB_UPDATE_OUTPUT>(6, white, false, 1, 3000, 0),
         R"({"id":6,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":1,"st":1,"swt":3000,"cn":0})"},
        {std::make_shared<RGB_UPDATE_OUTPUT>(6, teal, true, 0, 500, 4),
         R"({"id":6,"com":2,"a":128,"r":0,"g":128,"b":128,"mode":2,"st":0,"swt":500,"cn":4})"},
        {std::make_shared<RGB_UPDATE_COLOR>(6, 2, teal, 4),
         R"({"id":6,"com":15,"index":2,"r":0,"g":128,"b":128,"cn":4})"},
        {std::make_shared<PIXEL_UPDATE_OUTPUT>(7, 1, 40, teal),
         R"({"id":7,"com":2,"st":1,"br":40,"r":0,"g":128,"b":128})"},
        {std::make_shared<DOOR_UPDATE_OUTPUT>(8, DOOR_UPDATE_OUTPUT::kStop),
         R"({"id":8,"com":2,"state":3})"},
        {std::make_shared<WAC_UPDATE_OUTPUT>(9, 1, 0, 1),
         R"({"id":9,"com":2,"st":1,"speed":0,"pump":1})"},
        {std::make_shared<WAC_UPDATE_OUTPUT_WITH_TIMER>(9, 4, 6, 60000),
         R"({"id":9,"com":11,"status":4,"nextStatus":6,"timer":60000})"},
        {std::make_shared<WAC_UPDATE_OUTPUT_WITH_TIMER>(10, 1, 0, 500),
         R"({"id":10,"com":11,"status":1,"nextStatus":0,"timer":500})"},
        // The outlet's opcode names what the call changes; the delay wins over the protection.
        {std::make_shared<OUTLET_UPDATE_OUTPUT>(11, 1, 0, false),
         R"({"id":11,"com":2,"st":1,"delay":0,"protected":0})"},
        {std::make_shared<OUTLET_UPDATE_OUTPUT>(11, 1, 0, true, false, true),
         R"({"id":11,"com":3,"st":1,"delay":0,"protected":1})"},
        {std::make_shared<OUTLET_UPDATE_OUTPUT>(11, 0, 90000, false, true, false),
         R"({"id":11,"com":10,"st":0,"delay":90000,"protected":0})"},
        {std::make_shared<OUTLET_UPDATE_OUTPUT>(11, 0, 90000, true, true, true),
         R"({"id":11,"com":10,"st":0,"delay":90000,"protected":1})"},
        {std::make_shared<THC_UPDATE_OUTPUT>(12, 1, true, 21.5, 24.0, 0.5),
         R"({"id":12,"com":1,"st":1,"isEnable":1,"minValue":21.5,"maxValue":24.0,"tolerance":0.5})"},
        // An air conditioner call that switches it is com 2; one that only changes settings 1.
        {std::make_shared<AIR_CONDITIONER_UPDATE_OUTPUT>(13, 1, 2, 3, 18, 26, 0, 1, true),
         R"({"id":13,"com":2,"st":1,"mode":2,"speed":3,"minTemp":18,"maxTemp":26,"auto":0,)"
         R"("valveMode":1})"},
        {std::make_shared<AIR_CONDITIONER_UPDATE_OUTPUT>(13, 1, 2, 3, 19, 26, 0, 1, false),
         R"({"id":13,"com":1,"st":1,"mode":2,"speed":3,"minTemp":19,"maxTemp":26,"auto":0,)"
         R"("valveMode":1})"},
        {std::make_shared<SET_KEY>(14, 0), R"({"id":14,"com":5,"keyId":0})"},
        {std::make_shared<SET_SENSOR>(
             15, parseJson(R"({"id":30,"st":1,"timeout":10000,"on_br":100,"off_br":0})")),
         R"({"id":15,"com":13,"sen":{"id":30,"st":1,"timeout":10000,"on_br":100,"off_br":0}})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.telegram->toJson().dump(), c.json);
}

TEST(Telegrams, ATelegramTravelsAloneInABridgeCommandWithTheRequestDefaults) {
    // The telegram is a temporary that is gone after this statement, so the packet dumped next has
    // to come from what the command itself holds.
    const COMM_BR_SEND_TELEGRAM command = FULL_STATE_REQUEST(12).carrier();
    EXPECT_EQ(command.toJsonSentBy(44).dump(),
              R"({"r":-1,"tick":0,"packets":[{"id":12,"com":7}],"user":44})");
}

TEST(Telegrams, ColourFractionsBecomeRoundedClampedChannels) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double fraction;
        std::int64_t channel;
    } cases[] = {
        {0.0, 0},     {1.0, 255},     {0.5, 128},
        {0.499, 127}, {1.0 / 255, 1}, {-0.2, 0},
        {1.7, 255},   {nan, 0},       {std::numeric_limits<double>::infinity(), 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorChannels::channel(c.fraction), c.channel) << c.fraction;
    // The second fraction becomes r and the third g, so 0.0 gives 0 and 0.5 gives 128; the outer
    // two are full.
    const ColorChannels color = ColorChannels::fromFractions(1.0, 0.0, 0.5, 1.0);
    EXPECT_EQ(color.a, 255);
    EXPECT_EQ(color.r, 0);
    EXPECT_EQ(color.g, 128);
    EXPECT_EQ(color.b, 255);
}
