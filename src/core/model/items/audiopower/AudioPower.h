#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// An amplifier's power switch.
class AudioPower : public Item, public ShowInRegion {
public:
    explicit AudioPower(ItemRecord item);

    // Nonzero when on.
    std::int64_t st = 0;

    // The tile's tap, SWC_UPDATE_OUTPUT {"id", "com": 2, "st"}: off when the state is 1, on for
    // any other state.
    void sendOnOffCommand() const;
    // Applies "reset" (any value switches off), then "st", and redraws when the state changed.
    // Throws json::JsonReadError for a mistyped "st", without redrawing.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
};

} // namespace halvoro
