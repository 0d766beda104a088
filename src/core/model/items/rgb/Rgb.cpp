/*
 * Keeps an RGB light's colour, mode and colour list in step with its board. sendOnOffCommand
 * changes the fields first and then sends them through outputTelegram, which getOnOffCommand uses
 * too, while onUpdateItem writes the board's values into the same fields. Sending does not redraw
 * here; a board message does, if it changed something shown.
 */
#include "core/model/items/rgb/Rgb.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/ColorJson.h"
#include "core/protocol/telegram/FULL_STATE_REQUEST.h"
#include "core/protocol/telegram/RGB_UPDATE_COLOR.h"
#include "core/protocol/telegram/RGB_UPDATE_OUTPUT.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(rgbLight, Rgb);
namespace {

constexpr std::int64_t kSingleColorMode = 1;
constexpr std::int64_t kMultiColorMode = 2;

// The channel a board reports, as a colour keeps it (its low 8 bits).
std::uint8_t channelOf(std::int64_t value) {
    // Wraps and does not clamp: 300 becomes 44, not 255.
    return static_cast<std::uint8_t>(value);
}

} // namespace

Rgb::Rgb(ItemRecord item) : OnOffItem(std::move(item)) {}

Json Rgb::getOnOffCommand(bool switchOn) const {
    return outputTelegram(switchOn ? 1 : 0);
}

void Rgb::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

void Rgb::sendOnOffCommand(const RgbOutputChange& change) {
    // Done before the given colour is applied, so that one wins over white. Only an explicit "st"
    // of 1 counts, and opaque black is left alone because its alpha makes argb() nonzero.
    if (change.st == 1 && color.argb() == 0) color = colors::white;
    if (change.color) color = *change.color;
    if (change.multiColor) multiColor = *change.multiColor;
    // Comes after the explicit mode, so a change with both sends the inverse: multiColor true with
    // changeMode ends as false.
    if (change.changeMode) multiColor = !multiColor;
    if (change.colorChangeTimeMs) colorList.colorChangeTimeMs = *change.colorChangeTimeMs;
    if (change.numberOfColors) colorList.count = *change.numberOfColors;
    sendTelegram(outputTelegram(change.st.value_or(st)));
}

void Rgb::sendColorSlot(std::int64_t index, const Color& slotColor) const {
    sendTelegram(RGB_UPDATE_COLOR(id, index, channelsOf(slotColor), colorList.count).toJson());
}

void Rgb::requestStateOf(std::int64_t itemId) const {
    sendTelegramCommand(FULL_STATE_REQUEST(itemId));
}

Json Rgb::outputTelegram(std::int64_t state) const {
    return RGB_UPDATE_OUTPUT(id, channelsOf(color), multiColor, state, colorList.colorChangeTimeMs,
                             colorList.count)
        .toJson();
}

void Rgb::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] {
        // The tuple holds copies, so `before` keeps the old values while the fields are
        // overwritten. byKey is not among them: a message that changes it alone does not redraw.
        return std::tuple(st, color, keyId, multiColor, colorList.count,
                          colorList.colorChangeTimeMs, colorList.colors, sensor.id, sensor.st,
                          sensor.timeout, sensor.onColor, sensor.offColor);
    };
    const auto before = shown();
    st = json::integer(json, "st", st);
    const Json* named = json::find(json, "id");
    const bool ownMessage = named && named->is_number_integer() && named->get<std::int64_t>() == id;
    if (ownMessage) color.r = channelOf(json::integer(json, "r", color.r));
    color.g = channelOf(json::integer(json, "g", color.g));
    color.b = channelOf(json::integer(json, "b", color.b));
    json::integer(json, "keySt"); // read only to reject a mistyped value
    keyId = json::integer(json, "keyId", keyId);
    byKey = json::boolean(json, "byKey", byKey);
    colorList.colorChangeTimeMs = json::integer(json, "swt", colorList.colorChangeTimeMs);
    colorList.count = json::integer(json, "cn", colorList.count);
    if (const Json* list = json::optionalList(json, "colors")) readColors(*list);
    // Another mode is none the app knows: the light keeps the one it has.
    if (const std::int64_t mode = json::integer(json, "mode", 0);
        mode == kSingleColorMode || mode == kMultiColorMode)
        multiColor = mode == kMultiColorMode;
    if (const Json* sen = json::optionalObject(json, "sen")) sensor = RgbSensor::fromJson(*sen);
    // Only a change redraws: the board's other messages reach the light too.
    if (shown() != before) updateViews();
}

void Rgb::readColors(const Json& list) {
    // Cleared before reading: after a list of three colours, slots 3 to 11 are black. If an
    // element throws, the slots before it already hold the new colours and the rest stay black.
    colorList.colors.fill(colors::black);
    std::size_t slot = 0;
    for (const Json& element : list) {
        if (slot == RgbColors::slotCount) break;
        colorList.colors[slot++] = opaqueColorOf(element);
    }
}

std::span<const std::string_view> Rgb::messageKeys() const {
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static constexpr std::string_view keys[] = {"com",    "st",    "r",     "g",   "b",
                                                "keySt",  "keyId", "byKey", "swt", "cn",
                                                "colors", "mode",  "sen"};
    return keys;
}

} // namespace halvoro
