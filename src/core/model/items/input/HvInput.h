#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A digital input of a board; lights and fans bind it as a sensor or a key.
class HvInput : public Item {
public:
    explicit HvInput(ItemRecord item);

    std::vector<LogTag> logTags() const override;
    // Takes a log message and then redraws; a report of "st" 1 marks presence in the input's
    // region, each time (a mark already shown keeps its own end). The input keeps no state.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    bool sensesPresence() const override { return true; }
};

} // namespace halvoro
