#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// An automatic transfer switch with a standby generator.
class ATS : public Item, public ShowInRegion {
public:
    explicit ATS(const Item& item);

    // Board key "st": 0 off, 1 automatic, 2 generator started by hand.
    std::int64_t mode = 0;
    // How long a hand-started generator waits for a mains failure, in milliseconds.
    std::int64_t standbyTimeout = 600000;
    // How many start attempts the board makes.
    std::int64_t startCount = 10;
};

} // namespace halvoro
