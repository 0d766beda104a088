/*
 * Pins the JSON text that the schedule, pixel strip, touch key, voltage and range meter telegrams
 * put on the wire. One test fills a few option objects, hands them to telegram constructors in a
 * table, and compares toJson().dump() with a literal for each row. Because the comparison is on
 * text, a change in key order, spacing or number form fails as surely as a wrong value. The option
 * objects must be complete before the table, since the rows read them while it is initialized.
 */
#include "core/model/items/touchkey/SendOptionsType.h"
#include "core/model/time/ScheduleProgram.h"
#include "core/protocol/telegram/DELETE_PIXEL_PROGRAM.h"
#include "core/protocol/telegram/GET_PIXEL_PROGRAMS.h"
#include "core/protocol/telegram/ITEM_DELETE_SCHEDULE.h"
#include "core/protocol/telegram/ITEM_SAVE_SCHEDULE.h"
#include "core/protocol/telegram/ITEM_SCHEDULE.h"
#include "core/protocol/telegram/ITEM_SCHEDULE_GET_ALL.h"
#include "core/protocol/telegram/PIXEL_CONFIG_OUTPUT.h"
#include "core/protocol/telegram/PLAY_PIXEL_PROGRAMS.h"
#include "core/protocol/telegram/RANGE_METER_UPDATE_OPTIONS.h"
#include "core/protocol/telegram/SET_HIGH_VOLTAGE.h"
#include "core/protocol/telegram/SET_LOW_VOLTAGE.h"
#include "core/protocol/telegram/TOUCH_KEY_UPDATE_LONG_SCENE.h"
#include "core/protocol/telegram/TOUCH_KEY_UPDATE_OPTIONS.h"
#include "core/protocol/telegram/TOUCH_KEY_UPDATE_SCENE.h"
#include "core/protocol/telegram/VOLTAGE_READ_REQUEST.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace halvoro;

TEST(SchedulePixelTouchKeyMeterTelegrams, EachWritesItsKeysInWireOrder) {
    // Seven o'clock is 7 * 60 = 420 minutes. Fields left alone, such as type, sign and sen, show
    // up as 0 in the "first" object.
    ScheduleProgram at7 = ScheduleProgram();
    at7.minutes = 420;
    at7.key = 1;
    at7.st = 1;
    // The two constants arrive as numbers: kSunset becomes type 4 and kAfterEvent becomes sign 2
    // in the "next" object.
    ScheduleProgram afterSunset = ScheduleProgram();
    afterSunset.type = ScheduleProgram::kSunset;
    afterSunset.sign = ScheduleProgram::kAfterEvent;
    afterSunset.minutes = 30;
    afterSunset.sen = 1;

    // stepDelay and timeout are left unset, so the row also shows their defaults, 5 and 10000.
    PixelConfig strip;
    strip.sensorState = 2;
    strip.deactiveTime = 3000;
    strip.onBr = 80;
    strip.offBr = 10;
    // The top bit is set in both packed colors, so they must be written as unsigned values:
    // 0xFFFF8000 is 4294934528 and 0x80000000 is 2147483648. As signed 32-bit numbers they would
    // come out negative.
    strip.onColor = 0xFFFF8000;
    strip.offColor = 0x80000000;
    strip.effect = 19;
    strip.st = 1;
    // The first of the four components has no key in the telegram; the other three become r 255, g
    // 128 and b 0.
    strip.color = {255, 255, 128, 0};
    strip.br = 60;
    // defaultProgram stays empty, and its key is still written as an empty string rather than left
    // out.
    PixelPrograms programs;
    programs.startProgram = "p2";
    programs.endProgram = "p3";
    programs.programMode = true;

    // These colors also lead with a component that is dropped, so {255, 0, 255, 0} is sent as r 0,
    // g 255, b 0. lockTimeout is not set here and goes out as 600000.
    TouchKeyOptions keys;
    keys.onColor = {255, 0, 255, 0};
    keys.offColor = {255, 255, 0, 0};
    keys.logoColor = {255, 0, 0, 255};
    keys.keyBrightness = 30;
    keys.logoBrightness = 20;

    // Converting NaN or infinity straight to an integer is undefined behavior in C++, so the last
    // row pins the results expected instead: 0 for NaN and 2147483647, the largest signed 32-bit
    // value, for infinity.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Some expected numbers carry conversion rules. The voltage rows agree with a distance from
    // 220: 190 and 250 both give 30, and 215 gives 5 without a sign. Range limits lose their
    // fraction toward zero, so 10.7 becomes 10, -3.7 becomes -3 and -0.2 becomes 0, where rounding
    // down would give -4 and -1.
    const struct {
        std::shared_ptr<TelegramCommand> telegram;
        const char* json;
    } cases[] = {
        {std::make_shared<ITEM_SCHEDULE>(70, "3451234"), R"({"id":70,"name":"3451234","com":26})"},
        {std::make_shared<ITEM_SAVE_SCHEDULE>(70, "3451234", true, at7.toJson(),
                                              afterSunset.toJson(), 62, false),
         R"({"id":70,"com":27,"name":"3451234","isOn":true,)"
         R"("first":{"sen":0,"type":0,"sign":0,"minutes":420,"key":1,"st":1},)"
         R"("next":{"sen":1,"type":4,"sign":2,"minutes":30,"key":0,"st":0},)"
         R"("days":62,"hasNext":false})"},
        {std::make_shared<ITEM_DELETE_SCHEDULE>(70, "3451234"),
         R"({"id":70,"name":"3451234","com":28})"},
        {std::make_shared<ITEM_SCHEDULE_GET_ALL>(70), R"({"id":70,"com":29})"},
        // A strip without a default program.
        {std::make_shared<PIXEL_CONFIG_OUTPUT>(80, strip, programs),
         R"({"id":80,"com":1,"sensorState":2,"stepDelay":5,"timeout":10000,"deactiveTime":3000,)"
         R"("on_br":80,"off_br":10,"on_color":4294934528,"off_color":2147483648,)"
         R"("defaultProgram":"","startProgram":"p2","endProgram":"p3","programMode":true,)"
         R"("effect":19,"st":1,"r":255,"g":128,"b":0,"br":60})"},
        // A stair light: no programs, and the strip defaults.
        {std::make_shared<PIXEL_CONFIG_OUTPUT>(81, PixelConfig()),
         R"({"id":81,"com":1,"sensorState":0,"stepDelay":5,"timeout":10000,"deactiveTime":0,)"
         R"("on_br":100,"off_br":0,"on_color":0,"off_color":0,)"
         R"("defaultProgram":"","startProgram":"","endProgram":"","programMode":false,)"
         R"("effect":0,"st":0,"r":0,"g":0,"b":0,"br":0})"},
        {std::make_shared<PLAY_PIXEL_PROGRAMS>(80, "p1"), R"({"id":80,"pId":"p1","com":22})"},
        {std::make_shared<DELETE_PIXEL_PROGRAM>(80, "p3"), R"({"id":80,"pId":"p3","com":23})"},
        {std::make_shared<GET_PIXEL_PROGRAMS>(80), R"({"id":80,"com":4})"},
        {std::make_shared<TOUCH_KEY_UPDATE_OPTIONS>(
             90, static_cast<std::int64_t>(SendOptionsType::LogoBrightness), keys),
         R"({"id":90,"com":1,"config":5,"lockTimeout":600000,"onColor":{"r":0,"g":255,"b":0},)"
         R"("offColor":{"r":255,"g":0,"b":0},"logoColor":{"r":0,"g":0,"b":255},)"
         R"("keyBrightness":30,"logoBrightness":20,"all":false})"},
        {std::make_shared<TOUCH_KEY_UPDATE_OPTIONS>(
             90, static_cast<std::int64_t>(SendOptionsType::All), TouchKeyOptions(), true),
         R"({"id":90,"com":1,"config":0,"lockTimeout":600000,"onColor":{"r":0,"g":0,"b":0},)"
         R"("offColor":{"r":0,"g":0,"b":0},"logoColor":{"r":0,"g":0,"b":0},)"
         R"("keyBrightness":0,"logoBrightness":0,"all":true})"},
        {std::make_shared<TOUCH_KEY_UPDATE_SCENE>(90, 3, 1200),
         R"({"id":90,"com":2,"key":3,"scene":1200})"},
        {std::make_shared<TOUCH_KEY_UPDATE_LONG_SCENE>(90, 3, 1201),
         R"({"id":90,"com":4,"key":3,"scene":1201})"},
        {std::make_shared<VOLTAGE_READ_REQUEST>(95), R"({"id":95,"com":17})"},
        {std::make_shared<SET_LOW_VOLTAGE>(SET_LOW_VOLTAGE::forLimit(95, 190)),
         R"({"id":95,"com":4,"volt":30})"},
        {std::make_shared<SET_HIGH_VOLTAGE>(SET_HIGH_VOLTAGE::forLimit(95, 250)),
         R"({"id":95,"com":3,"volt":30})"},
        {std::make_shared<SET_HIGH_VOLTAGE>(SET_HIGH_VOLTAGE::forLimit(95, 215)),
         R"({"id":95,"com":3,"volt":5})"},
        {std::make_shared<RANGE_METER_UPDATE_OPTIONS>(96, 10.7, 35.2, true, false, 5000),
         R"({"id":96,"com":1,"min":10,"max":35,"auto":true,"output":false,"timeout":5000})"},
        {std::make_shared<RANGE_METER_UPDATE_OPTIONS>(96, -3.7, -0.2, false, true, 0),
         R"({"id":96,"com":1,"min":-3,"max":0,"auto":false,"output":true,"timeout":0})"},
        // A slider gone wrong sends defined numbers.
        {std::make_shared<RANGE_METER_UPDATE_OPTIONS>(96, nan, inf, false, false, 0),
         R"({"id":96,"com":1,"min":0,"max":2147483647,"auto":false,"output":false,"timeout":0})"},
    };
    // dump() without arguments gives compact JSON, and comparing a std::string with a const char*
    // compares characters, not addresses.
    for (const auto& c : cases)
        EXPECT_EQ(c.telegram->toJson().dump(), c.json);
}
