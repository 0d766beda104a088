#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

#include <optional>

namespace halvoro {

// A smart socket that reports its voltage and keeps a protection flag and a delay.
class Outlet : public Item, public ShowInRegion {
public:
    explicit Outlet(ItemRecord item);

    // Output state: nonzero when on.
    std::int64_t st = 0;
    // Milliseconds, as the board applies it.
    std::int64_t delay = 0;
    // The board key "protected": 1 when the outlet is protected.
    std::int64_t isProtected = 0;
    // Measured voltage in volts.
    std::int64_t volt = 0;

    // Sends OUTLET_UPDATE_OUTPUT: a given delay or protection is kept in the item first (and shown
    // at once) and decides the opcode; `state` none sends the outlet's own.
    void sendOnOffCommand(std::optional<std::int64_t> delayMs = std::nullopt,
                          std::optional<bool> protect = std::nullopt,
                          std::optional<std::int64_t> state = std::nullopt);
    // Applies "reset" (any value switches off), "st", "delay", "volt" and "protected", in that
    // order, and redraws when one of them changed. Throws json::JsonReadError at the first
    // mistyped key: the keys before it stay applied and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
};

} // namespace halvoro
