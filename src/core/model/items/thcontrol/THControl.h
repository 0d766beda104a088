#pragma once

#include "core/model/item/Color.h"
#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// An output the board switches by a measured temperature or humidity, held within limits.
class THControl : public Item, public ShowInRegion {
public:
    // Reads "is_humidity" and "type" from the options.
    explicit THControl(const Item& item);

    // Output: 1 on, 0 off.
    std::int64_t st = 0;
    // 1 while automatic control is on.
    std::int64_t isEnable = 0;
    double minValue = 23.0;
    double maxValue = 27.0;
    // The measured value.
    double env = 25.0;
    double tolerance = 0.5;
    // Works on humidity in % (option "is_humidity" 1), else on temperature in °C.
    bool isHumidity = false;
    // Keeps the value between both limits (option "type" "both").
    bool isBoth = false;
    // Whether the controlled quantity is where it should be, for the tile.
    Color statusColor = colors::grey;

    std::vector<LogTag> logTags() const override;
    // The server's options unchanged; throws when there are none.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
