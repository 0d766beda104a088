#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/levelmeter/LevelMeterSensor.h"

#include <optional>

namespace halvoro {

// A tank level meter with a row of level probes.
class LevelMeter : public Item, public ShowInRegion {
public:
    // Builds the probes from the options; malformed options give fewer or no probes.
    explicit LevelMeter(ItemRecord item);

    // Percent of the tank; none until the board reports it.
    std::optional<std::int64_t> level;
    bool valid = true;
    std::vector<LevelMeterSensor> sensors;

    std::vector<LogTag> logTags() const override;
    // Takes a whole "level" (a fraction is not a level) and a boolean "valid"; a key of another
    // type is passed over alone. Redraws when either changed or a log entry came.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // {"first_input", "sensors": the probes' percentages}; throws without options.
    void writeOptions(JsonWriter& out) override;

private:
    void buildSensorsFromOptions();
    std::int64_t firstInput() const;
};

// `item` as a level meter; null for an item of any other kind, or none.
const LevelMeter* asLevelMeter(const Item* item);

} // namespace halvoro
