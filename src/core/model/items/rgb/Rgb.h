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
    std::optional<Color> color = std::nullopt;
    std::optional<std::int64_t> colorChangeTimeMs = std::nullopt;
    std::optional<bool> multiColor = std::nullopt;
    std::optional<std::int64_t> numberOfColors = std::nullopt;
    // None: the light's own state is sent.
    std::optional<std::int64_t> st = std::nullopt;
};

// The RGB light: a steady colour or a sequence from its colour list.
class Rgb : public OnOffItem, public ShowInRegion {
public:
    explicit Rgb(ItemRecord item);

    Color color = colors::white;
    // False: one steady colour (mode 1); true: the colour list's sequence (mode 2).
    bool multiColor = false;
    RgbColors colorList;
    RgbSensor sensor;

    // RGB_UPDATE_OUTPUT with every value from the current fields and "st" from `switchOn`.
    Json getOnOffCommand(bool switchOn) const override;
    bool followsRegionSwitch() const override { return true; }
    // The tile's tap: on from off, off from any other state.
    void onClick() { sendOnOffCommand({.st = st == 0 ? 1 : 0}); }
    // Takes the changes into the light, then sends RGB_UPDATE_OUTPUT. Switched on while its
    // colour is transparent black, the light goes out white rather than dark.
    void sendOnOffCommand(const RgbOutputChange& change);
    // RGB_UPDATE_COLOR: stores `slotColor` in slot `index` of the board's colour list, with the
    // light's colour count. The light's own slot waits for the board, or for the caller.
    void sendColorSlot(std::int64_t index, const Color& slotColor) const;
    // FULL_STATE_REQUEST for the item `itemId` through this light's board: a group's dialog asks
    // for its master's state through every member's board.
    void requestStateOf(std::int64_t itemId) const;
    void sendSetSensorCommand(const SensorChange& change) const override {
        sendSensorRecord(sensor, change, false);
    }
    // Applies the board's "st", "r" (only from a message naming this light by "id": a board's
    // whole messages carry "r" as their result), "g", "b", "keySt", "keyId", "byKey", "swt",
    // "cn", "colors", "mode" and "sen", then redraws when anything shown changed. Throws
    // json::JsonReadError at the first mistyped or missing value: the keys before it stay
    // applied (a list of colours as far as it read) and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // An empty object: the board database carries no options for it.
    void writeOptions(JsonWriter& out) override;

private:
    Json outputTelegram(std::int64_t state) const;
    // The board's list fills the slots from the first; the rest turn black. Elements beyond
    // the twelfth slot have nowhere to go and are left out.
    void readColors(const Json& list);
};

} // namespace halvoro
