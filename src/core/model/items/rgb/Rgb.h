#pragma once

#include "core/model/item/OnOffItem.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/rgb/RgbColors.h"
#include "core/model/items/rgb/RgbSensor.h"

namespace halvoro {

// What the RGB dialog changes when it sends the light's output; what it does not give stays.
struct RgbOutputChange {
    // Inverts the multi-colour mode.
    bool changeMode = false;
    std::optional<Color> color;
    std::optional<std::int64_t> colorChangeTimeMs;
    std::optional<bool> multiColor;
    std::optional<std::int64_t> numberOfColors;
    // None: the light's own state is sent.
    std::optional<std::int64_t> st;
};

// The RGB light: a steady colour or a sequence from its colour list.
class Rgb : public OnOffItem, public ShowInRegion {
public:
    explicit Rgb(const Item& item);

    Color color = colors::white;
    // False: one steady colour (mode 1); true: the colour list's sequence (mode 2).
    bool multiColor = false;
    RgbColors colorList;
    RgbSensor sensor;

    // RGB_UPDATE_OUTPUT with every value from the current fields and "st" from `switchOn`.
    Json getOnOffCommand(bool switchOn) const override;
    // Takes the changes into the light, then sends RGB_UPDATE_OUTPUT. Switched on while its
    // colour is transparent black, the light goes out white rather than dark.
    void sendOnOffCommand(const RgbOutputChange& change);
    void sendSetSensorCommand(const SensorChange& change) const override {
        sendSensorRecord(sensor, change, false);
    }
    // An empty object: the board database carries no options for it.
    void writeOptions(JsonWriter& out) override;

private:
    Json outputTelegram(std::int64_t state) const;
};

} // namespace halvoro
