#include "core/model/items/levelmeter/LevelMeter.h"
#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

#include <optional>

using namespace halvoro;
using test::RecordWorld;

namespace {

TEST(LevelMeter, BoardReportTakesAWholeLevelAndABooleanValidityKeyByKey) {
    RecordWorld world;
    const auto meter = world.item<LevelMeter>(ItemTypes::levelMeter);
    test::Redraws redraws(*meter);
    EXPECT_EQ(meter->level, std::nullopt) << "unknown until the board reports it";
    EXPECT_TRUE(meter->valid);
    const struct {
        const char* report;
        std::optional<std::int64_t> level;
        bool valid;
        bool redraws;
    } cases[] = {
        {R"({"level": 42.5})", std::nullopt, true, false},
        {R"({"level": 42})", 42, true, true},
        {R"({"level": "50", "valid": false})", 42, false, true},
        {R"({"level": 60, "valid": 0})", 60, false, true},
        {R"({"valid": true, "level": null})", 60, true, true},
        {R"({"level": 60, "com": 2})", 60, true, false},
        {R"({"level": 130})", 130, true, true},
    };
    for (const auto& c : cases) {
        const int before = redraws;
        meter->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(meter->level, c.level) << c.report;
        EXPECT_EQ(meter->valid, c.valid) << c.report;
        EXPECT_EQ(redraws > before, c.redraws) << c.report;
    }
}

} // namespace
