// A light is found by what it says of itself, not by a list of classes: a kind defined here
// alone, as a new kind would be, switches with its region without a change to the switch.
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/RegionSwitch.h"
#include "core/model/item/OnOffItem.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr std::int64_t kRegion = 777;

// An output of a kind no list names: a light when `light`, else an output that stays.
class TestOutput final : public OnOffItem {
public:
    TestOutput(std::int64_t itemId, bool light) : OnOffItem(record(itemId)), light_(light) {}

    bool followsRegionSwitch() const override { return light_; }
    Json getOnOffCommand(bool switchOn) const override {
        return Json{{"id", id}, {"com", 42}, {"on", switchOn}};
    }
    void sendSetSensorCommand(const SensorChange&) const override {}

private:
    static ItemRecord record(std::int64_t itemId) {
        ItemRecord made;
        made.id = itemId;
        made.regionId = kRegion;
        return made;
    }

    bool light_;
};

} // namespace

TEST(RegionSwitch, ANewLightKindSwitchesWithItsRegionAndAnotherOutputStays) {
    test::RecordWorld world;
    world.building().addItem(std::make_shared<TestOutput>(9001, true));
    world.building().addItem(std::make_shared<TestOutput>(9002, false));
    world.building().addItem(std::make_shared<TestOutput>(9003, true));

    switchRegionLights(world.building(), kRegion, false);

    ASSERT_EQ(world.session.sent.all.size(), 1u);
    EXPECT_EQ(world.session.sent.all[0].device, &world.mainBoard());
    EXPECT_EQ(Json(world.session.sent.packets()).dump(),
              parseJson(R"([{"id": 9001, "com": 42, "on": false},
                            {"id": 9003, "com": 42, "on": false}])")
                  .dump());
}
