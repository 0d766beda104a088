#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A digital input of a board; lights and fans bind it as a sensor or a key.
class HvInput : public Item {
public:
    explicit HvInput(const Item& item);

    std::vector<LogTag> logTags() const override;
};

} // namespace halvoro
