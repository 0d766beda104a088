#include "core/model/building/Building.h"
#include "core/model/items/input/HvInput.h"
#include "core/model/layout/Region.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

struct InputWorld {
    InputWorld() : input(world.item<HvInput>(ItemTypes::input)), region(input->getRegion()) {}

    RecordWorld world;
    std::shared_ptr<HvInput> input;
    std::shared_ptr<Region> region;
    test::Redraws redraws{*input};
};

} // namespace

TEST(HvInput, PresenceMarksTheRegionForThreeSecondsWithoutExtendingIt) {
    InputWorld w;
    ASSERT_NE(w.region, nullptr);
    w.input->onUpdateItem(parseJson(R"({"st": 0})"));
    EXPECT_FALSE(w.region->moveDetected) << "absence marks nothing";
    w.input->onUpdateItem(parseJson(R"({"st": 1})"));
    EXPECT_TRUE(w.region->moveDetected);
    w.world.session.clock.advance(1000);
    w.input->onUpdateItem(parseJson(R"({"st": 1})"));
    w.world.session.clock.advance(2000);
    EXPECT_FALSE(w.region->moveDetected) << "the second report did not extend the first mark";
    w.input->onUpdateItem(parseJson(R"({"st": 1})"));
    EXPECT_TRUE(w.region->moveDetected) << "each report marks again once the mark is gone";
    EXPECT_EQ(w.redraws, 0) << "the input itself shows nothing new";
}

TEST(HvInput, OnlyTheNumberOneIsPresenceAndLogsAreKept) {
    InputWorld w;
    for (const char* report : {R"({"st": true})", R"({"st": "1"})", R"({"st": 2})", R"({})"})
        w.input->onUpdateItem(parseJson(report));
    EXPECT_FALSE(w.region->moveDetected);
    w.input->onUpdateItem(parseJson(R"({"com": 19, "log": [{"st": 1, "t": 5}]})"));
    EXPECT_EQ(w.input->logs.size(), 1u);
    EXPECT_EQ(w.redraws, 1) << "only the log redraws";
}
