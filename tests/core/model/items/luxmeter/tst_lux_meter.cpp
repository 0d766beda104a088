#include "core/model/items/luxmeter/LuxMeter.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::ItemWorld;

namespace {

struct LuxMeterFields {
    std::int64_t lux, offset;
    double luxValue;
    friend bool operator==(const LuxMeterFields&, const LuxMeterFields&) = default;
};

TEST(LuxMeter, ReportTakesLuxByTheSensorsKindAndAWholeOffset) {
    ItemWorld world;
    const auto lux = world.item<LuxMeter>(ItemTypes::luxMeter);
    ASSERT_EQ(lux->type, "BH1750");
    // The same reports on a meter of the default kind and on one that measures lux.
    struct Case {
        const char* report;
        LuxMeterFields percent;
        LuxMeterFields inLux;
    };
    const Case cases[] = {
        {R"({"lux": 40})", {40, 0, 0.0}, {0, 0, 40.0}},
        {R"({"lux": 523.5, "offset": 6})", {40, 6, 0.0}, {0, 6, 523.5}},
        {R"({"lux": "523", "offset": 2.0})", {40, 6, 0.0}, {0, 6, 523.5}},
        {R"({"lux": null, "offset": -4})", {40, -4, 0.0}, {0, -4, 523.5}},
    };
    for (const char* type : {"", "BH1750"}) {
        lux->type = type;
        lux->lux = 0;
        lux->offset = 0;
        lux->luxValue = 0;
        for (const auto& c : cases) {
            lux->onUpdateItem(parseJson(c.report));
            EXPECT_EQ((LuxMeterFields{lux->lux, lux->offset, lux->luxValue}),
                      *type ? c.inLux : c.percent)
                << type << " " << c.report;
        }
    }
}

TEST(LuxMeter, CalibrationTelegramCarriesTheChosenOffset) {
    ItemWorld world;
    const auto lux = world.item<LuxMeter>(ItemTypes::luxMeter);
    world.app.sent.clear();
    lux->sendCalibration(6);
    const auto sent = world.app.sent.packets();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), (Json{{"id", lux->id}, {"com", 1}, {"offset", 6}}).dump());
    EXPECT_EQ(lux->offset, 0) << "the board's report moves the dial";
}

} // namespace
