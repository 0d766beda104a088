/*
 * Checks which values a RangeMeter keeps from a report and whether it redraws. One meter goes
 * through all the cases, so an expected state includes what earlier reports left. Reports with a
 * wrong value may throw, and the fields are compared even then.
 */
#include "core/model/items/rangemeter/RangeMeter.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

struct Fields {
    std::int64_t distance;
    bool automatic;
    std::int64_t max, min;
    bool output;
    std::int64_t timeout;
    friend bool operator==(const Fields&, const Fields&) = default;
};

TEST(RangeMeter, ReportReadsInOrderAndPassesOverAWrongAutoAlone) {
    RecordWorld world;
    const auto meter = world.item<RangeMeter>(ItemTypes::rangeMeter);
    const auto fields = [&meter] {
        return Fields{meter->distance, meter->autoDistance, meter->max,
                      meter->min,      meter->output,       meter->timeout};
    };
    EXPECT_EQ(fields(), (Fields{0, false, 0, 0, true, 0}));
    test::Redraws redraws(*meter);
    // A null auto turns autoDistance off, and an auto of 1 doesn't keep distance 130 from being
    // read. Other wrong values end the report: 140 is kept, 250.5 for max stops it, min stays 20,
    // and nothing is redrawn although distance changed.
    const struct {
        const char* report;
        Fields after;
        bool redraws;
    } cases[] = {
        {R"({"distance": 123, "max": 300, "min": 20, "output": false, "timeout": 90000,
             "auto": true})",
         {123, true, 300, 20, false, 90000},
         true},
        {R"({"auto": null})", {123, false, 300, 20, false, 90000}, true},
        {R"({"auto": 1, "distance": 130})", {130, false, 300, 20, false, 90000}, true},
        {R"({"distance": 140, "max": 250.5, "min": 10})",
         {140, false, 300, 20, false, 90000},
         false},
        {R"({"output": 1, "auto": true})", {140, false, 300, 20, false, 90000}, false},
        {R"({"other": 1})", {140, false, 300, 20, false, 90000}, false},
    };
    for (const auto& c : cases) {
        const int before = redraws;
        // The exception is allowed, not demanded: the table says only what the meter holds
        // afterwards.
        try {
            meter->onUpdateItem(parseJson(c.report));
        } catch (const json::JsonReadError&) {
        }
        EXPECT_EQ(fields(), c.after) << c.report;
        EXPECT_EQ(redraws > before, c.redraws) << c.report;
    }
}

} // namespace
