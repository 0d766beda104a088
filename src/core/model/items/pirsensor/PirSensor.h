#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A presence (PIR) sensor: alarm zones, light and fan sensor links and presence conditions
// refer to it; the board database always names it.
class PirSensor : public Item {
public:
    explicit PirSensor(ItemRecord item);

    // Whether presence is sensed.
    bool state = false;

    // A report of "st" 1 marks motion in the sensor's region for a moment (a region already
    // marked keeps its mark as it is); nothing else of a report concerns it, and it draws nothing.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    bool sensesPresence() const override { return true; }
    bool namedInEveryBoardDatabase() const override { return true; }
};

} // namespace halvoro
