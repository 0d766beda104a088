#pragma once

#include "core/model/item/OnOffItem.h"
#include "core/model/items/rgb/RgbColors.h"
#include "core/model/items/rgb/RgbSensor.h"

namespace halvoro {

// The RGB light: a steady colour or a sequence from its colour list.
class Rgb : public OnOffItem {
public:
    explicit Rgb(const Item& item);

    Color color = colors::white;
    // False: one steady colour (mode 1); true: the colour list's sequence (mode 2).
    bool multiColor = false;
    RgbColors colorList;
    RgbSensor sensor;

    // RGB_UPDATE_OUTPUT with every value from the current fields and "st" from `switchOn`.
    Json getOnOffCommand(bool switchOn) const override;
    // An empty object: the board database carries no options for it.
    JsonValue generateOptions() override;

private:
    Json outputTelegram(std::int64_t state) const;
};

} // namespace halvoro
