/*
 * Checks how a Power item takes in reports and how a reading becomes text. One item goes through
 * the whole table of reports, so an expected state includes what earlier reports left, and moving
 * a case changes those after it. Fields, powerUpdated and redraws are checked apart, because a
 * report that breaks off affects them differently.
 */
#include "core/model/items/common/ReadingText.h"
#include "core/model/items/power/Power.h"
#include "core/support/JsonCodec.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <limits>

using namespace halvoro;

namespace {

class PowerTest : public test::KindTest<Power> {
protected:
    PowerTest() : KindTest(ItemTypes::power) {
        QObject::connect(&*power, &Power::powerUpdated, [this] { ++told; });
    }

    // Gathers the readings into one value, so that a case compares them all at once; the order
    // here is that of the braces in the table.
    struct Fields {
        std::int64_t line;
        double main, backup;
        std::int64_t powerInUse, high, low;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    Fields fields() const {
        return {power->line,       power->main, power->backup,
                power->powerInUse, power->high, power->low};
    }

    const std::shared_ptr<Power>& power = item;
    int told = 0;
};

TEST_F(PowerTest, StartsAtTheFactoryLimits) {
    EXPECT_EQ(fields(), (Fields{0, 0.0, 0.0, 1, 250, 180}));
}

// Values read before the wrong one stay. In the fifth report line becomes 232, then the whole
// number 12 for battery ends the reading and high keeps its 255. In the sixth 12.5 passes, high
// becomes 260, and 181.5 for low is refused. A null main doesn't end the reading.
TEST_F(PowerTest, ReportIsReadInOrderUntilAMistypedValue) {
    const struct {
        const char* report;
        Fields after;
        bool told;
    } cases[] = {
        {R"({"state": 1, "line": 226, "main": 226.5, "backup": 0, "battery": 0, "powerInUse": 1,
             "high": 255, "low": 175})",
         {226, 226.5, 0.0, 1, 255, 175},
         true},
        {R"({"main": 0, "backup": 221.5, "powerInUse": 2})", {226, 0.0, 221.5, 2, 255, 175}, true},
        // A whole voltage other than 0 is no source's reading: the rest is left.
        {R"({"line": 231, "main": 230, "powerInUse": 1})", {231, 0.0, 221.5, 2, 255, 175}, false},
        // Nothing read, nothing to show anew.
        {R"({"state": "1", "line": 200})", {231, 0.0, 221.5, 2, 255, 175}, false},
        {R"({"line": 232, "battery": 12, "high": 260})", {232, 0.0, 221.5, 2, 255, 175}, false},
        {R"({"line": 233, "battery": 12.5, "high": 260, "low": 181.5})",
         {233, 0.0, 221.5, 2, 260, 175},
         false},
        {R"({"main": null, "backup": 0.0, "low": 170})", {233, 0.0, 0.0, 2, 260, 170}, true},
    };
    for (const auto& c : cases) {
        const int toldBefore = told;
        const int redrawsBefore = redraws;
        const Fields before = fields();
        power->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(fields(), c.after) << c.report;
        EXPECT_EQ(told > toldBefore, c.told)
            << "the manager hears only a whole report: " << c.report;
        // A report that breaks off still redraws if something before the wrong value changed,
        // though powerUpdated stays silent.
        EXPECT_EQ(redraws > redrawsBefore, fields() != before)
            << "what was read shows: " << c.report;
    }
}

// An exponent appears only for very large or small values and then gets no added decimal: 1e7 is
// written out, 1e21 is not. Two thirds has sixteen sixes, the shortest text that reads back as the
// same double.
TEST(ReadingText, AFractionWithTheFewestDigitsAndAtLeastOneDecimal) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0.0"},        {230.0, "230.0"},
                 {221.5, "221.5"},    {0.1, "0.1"},
                 {100.25, "100.25"},  {-3.0, "-3.0"},
                 {1e7, "10000000.0"}, {1e21, "1e+21"},
                 {1.5e-7, "1.5e-7"},  {2.0 / 3, "0.6666666666666666"}};
    for (const auto& c : cases)
        EXPECT_EQ(readingText(c.value), c.text) << c.value;
    EXPECT_EQ(readingText(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

} // namespace
