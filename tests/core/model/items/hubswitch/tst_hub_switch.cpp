#include "core/model/items/hubswitch/HubSwitch.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

TEST(HubSwitch, ReportsChangeNothingAndRedrawNothingNotEvenLogs) {
    RecordWorld world;
    const auto hub = world.item<HubSwitch>(ItemTypes::hubSwitch);
    test::Redraws redraws(*hub);
    hub->onUpdateItem(parseJson(R"({"st": 1})"));
    hub->onUpdateItem(parseJson(R"({"com": 19, "log": [{"st": 1, "t": 5}]})"));
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(hub->logs.empty());
    EXPECT_TRUE(hub->messageKeys().empty()) << "whole board messages need not reach it";
}
