#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A switchable item (switched, RGB and tunable-white lights, fans, dimmers): the region's
// all-on and all-off, item groups and the smart scenarios switch it through these members
// without knowing its kind.
class OnOffItem : public Item {
public:
    // The output state as the board reports it: nonzero when on.
    std::int64_t st = 0;

    // The item's on/off telegram for `switchOn`, not sent.
    virtual Json getOnOffCommand(bool switchOn) const = 0;
    // Sends `getOnOffCommand(on)` as the only packet of a COMM_BR_SEND_TELEGRAM.
    void sendOnOff(bool switchOn) const;

protected:
    explicit OnOffItem(const Item& item) : Item(item) {}
    // The switched-output telegram {"id", "com": 2, "st"} of switched lights and fans.
    Json switchOutputTelegram(bool switchOn) const;
};

} // namespace halvoro
