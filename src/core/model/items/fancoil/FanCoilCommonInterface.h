#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// The shared model of the heating/cooling units (fan coil, air conditioner, thermostatic
// controller, multi-speed fan): power, mode, fan speed, set-point range and valve function.
class FanCoilCommonInterface : public Item, public ShowInRegion {
public:
    // Power: 1 on, 0 off.
    std::int64_t st = 0;
    // 1 cooling, any other value heating.
    std::int64_t mode = 0;
    // Fan speed step, 0 to `maxSpeed`.
    std::int64_t speed = 0;
    // Room temperature in °C measured by the board.
    double env = 25.0;
    // Set-point range in °C.
    std::int64_t minTemp = 23;
    std::int64_t maxTemp = 27;
    std::int64_t maxSpeed = 10;
    // Board key "auto": 1 when the board chooses the speed by itself.
    std::int64_t autoSpeed = 0;
    // Solenoid valve function: 0 cooling, 1 heating, 2 both.
    std::int64_t valveMode = 0;

    std::vector<LogTag> logTags() const override;
    // The server's options unchanged, or {} without options.
    void writeOptions(JsonWriter& out) override;

protected:
    explicit FanCoilCommonInterface(const Item& item);
};

} // namespace halvoro
