#pragma once

#include "core/model/item/Color.h"
#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

#include <optional>

namespace halvoro {

// What one command changes; every value not given is sent as the controller has it.
struct THControlChange {
    std::optional<std::int64_t> st = std::nullopt;
    std::optional<std::int64_t> isEnable = std::nullopt;
    std::optional<double> minValue = std::nullopt;
    std::optional<double> maxValue = std::nullopt;
    std::optional<double> tolerance = std::nullopt;
};

// An output the board switches by a measured temperature or humidity, held within limits.
class THControl : public Item, public ShowInRegion {
public:
    // Reads "is_humidity" and "type" from the options.
    explicit THControl(ItemRecord item);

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

    // THC_UPDATE_OUTPUT with every value; the fields wait for the board.
    void sendUpdateCommand(const THControlChange& change) const;
    // Grey while automatic control is off; green while the value is where the controller's
    // type wants it (within both limits, at most or at least the upper limit); otherwise yellow
    // while the output works toward it and red while it does not. A controller without a type
    // is never green.
    void setStatusColor();
    // Applies the board's "reset" (any value switches the output off), "st", "isEnable",
    // "tolerance", "minValue", "maxValue" and "env" (whole or real numbers), then the status
    // colour, and redraws when anything shown changed. Throws json::JsonReadError at the first
    // mistyped key: the keys before it stay applied and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    std::vector<LogTag> logTags() const override;
    // The server's options unchanged; throws when there are none.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
