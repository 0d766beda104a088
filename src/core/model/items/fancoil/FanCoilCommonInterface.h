#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

#include <optional>

namespace halvoro {

// What one command changes; every value not given is sent as the unit has it.
struct FanCoilChange {
    std::optional<std::int64_t> st = std::nullopt;
    std::optional<std::int64_t> mode = std::nullopt;
    std::optional<std::int64_t> speed = std::nullopt;
    std::optional<std::int64_t> minTemp = std::nullopt;
    std::optional<std::int64_t> maxTemp = std::nullopt;
    std::optional<std::int64_t> autoSpeed = std::nullopt;
    std::optional<std::int64_t> valveMode = std::nullopt;
};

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

    // AIR_CONDITIONER_UPDATE_OUTPUT with every value, "com" 2 when it sets the power, else 1.
    // The fields wait for the board's report.
    void sendUpdateCommand(const FanCoilChange& change) const;
    // The tile's tap: on from off, off from any other state.
    void toggle() const { sendUpdateCommand({.st = st == 0 ? 1 : 0}); }
    void onClick() const { toggle(); }
    // Applies the board's "st", "mode", "speed", "maxSpeed", "auto", "isValid" (read only),
    // "valveMode" (a value that is not an integer is skipped), "env" (a number), "minTemp" (0
    // means 16) and "maxTemp" (0 means 32), then redraws when anything shown changed. Throws
    // json::JsonReadError at the first other mistyped key: the keys before it stay applied and
    // nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    std::vector<LogTag> logTags() const override;
    // The server's options unchanged, or {} without options.
    void writeOptions(JsonWriter& out) override;

protected:
    explicit FanCoilCommonInterface(ItemRecord item);
};

} // namespace halvoro
