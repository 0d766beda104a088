#include "core/model/items/multimeter/MultiMeter.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ItemWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::ItemWorld;

namespace {

struct MultimeterFields {
    double value;
    std::int64_t type, ac;
    double range, max, maxDisplay;
    bool noUpdateYet;
    friend bool operator==(const MultimeterFields&, const MultimeterFields&) = default;
};

MultimeterFields fieldsOf(const MultiMeter& meter) {
    return {meter.value, meter.type,       meter.ac,         meter.range,
            meter.max,   meter.maxDisplay, meter.noUpdateYet};
}

TEST(MultiMeter, ReportReadsTheSixKeysInOrderUntilAMistypedOne) {
    ItemWorld world;
    const auto meter = world.item<MultiMeter>(ItemTypes::multimeter);
    EXPECT_EQ(fieldsOf(*meter), (MultimeterFields{0.0, 0, 0, 1.0, 100.0, 100.0, true}));
    test::Redraws redraws(*meter);
    const struct {
        const char* report;
        MultimeterFields after;
        bool redraws;
    } cases[] = {
        {R"({"other": 1})", {0.0, 0, 0, 1.0, 100.0, 100.0, true}, false},
        {R"({"val": 12})", {12.0, 0, 0, 1.0, 100.0, 100.0, false}, true},
        {R"({"val": 3.25, "type": 1, "ac": 1})", {3.25, 1, 1, 1.0, 100.0, 100.0, false}, true},
        {R"({"range": 5, "max": 50.5, "max_display": 300})",
         {3.25, 1, 1, 5.0, 50.5, 300.0, false},
         true},
        {R"({"val": 7, "type": 2.0, "ac": 0})", {7.0, 1, 1, 5.0, 50.5, 300.0, false}, false},
        {R"({"val": "8"})", {7.0, 1, 1, 5.0, 50.5, 300.0, false}, false},
    };
    for (const auto& c : cases) {
        const int before = redraws;
        try {
            meter->onUpdateItem(parseJson(c.report));
        } catch (const json::JsonReadError&) {
        }
        EXPECT_EQ(fieldsOf(*meter), c.after) << c.report;
        EXPECT_EQ(redraws > before, c.redraws) << c.report;
    }
}

TEST(MultiMeter, NamesItsQuantityAndUnitPersianOrEnglishAndMarksAcOrDc) {
    ItemWorld world;
    const auto meter = world.item<MultiMeter>(ItemTypes::multimeter);
    const struct {
        std::int64_t type, ac;
        const char *persian, *english, *unitPersian, *unitEnglish, *prefix;
    } cases[] = {
        {0, 0, "جریان", "Current", "آمپر", "amper", "A --"},
        {1, 1, "ولتاژ", "Voltage", "ولت", "volt", "V ~"},
        {2, 7, "توان", "Power", "وات", "watt", "W ~"},
        {3, 1, "", "", "", "", ""},
        {-1, 0, "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        meter->type = c.type;
        meter->ac = c.ac;
        EXPECT_EQ(meter->getType(Language::Persian), c.persian);
        EXPECT_EQ(meter->getType(Language::English), c.english);
        EXPECT_EQ(meter->getType(Language::Arabic), c.english) << "English serves Arabic";
        EXPECT_EQ(meter->getPrefixName(Language::Persian), c.unitPersian);
        EXPECT_EQ(meter->getPrefixName(Language::Arabic), c.unitEnglish);
        EXPECT_EQ(meter->getPrefix(), c.prefix);
    }
}

TEST(MultiMeter, ConfigurationTelegramCarriesTheWholeSettingInItsOrder) {
    ItemWorld world;
    const auto meter = world.item<MultiMeter>(ItemTypes::multimeter);
    meter->onUpdateItem(parseJson(R"({"type": 1, "ac": 0, "range": 2.5, "max": 75})"));
    world.app.sent.clear();
    const std::string id = std::to_string(meter->id);
    const struct {
        MultiMeter::Config change;
        std::string telegram;
    } cases[] = {
        {{.ac = 1},
         R"({"id":)" + id +
             R"(,"com":1,"type":1,"ac":1,"range":2.5,"max":75.0,"max_display":100.0})"},
        {{.range = 1.0, .max = 100.0},
         R"({"id":)" + id +
             R"(,"com":1,"type":1,"ac":0,"range":1.0,"max":100.0,"max_display":100.0})"},
        {{.type = 0, .maxDisplay = 20.0},
         R"({"id":)" + id +
             R"(,"com":1,"type":0,"ac":0,"range":2.5,"max":75.0,"max_display":20.0})"},
    };
    for (const auto& c : cases) {
        meter->sendUpdateConfig(c.change);
        const auto sent = world.app.sent.packets();
        world.app.sent.clear();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].dump(), c.telegram);
    }
    EXPECT_EQ(meter->type, 1) << "the board's report changes the meter, not the sending";
}

} // namespace
