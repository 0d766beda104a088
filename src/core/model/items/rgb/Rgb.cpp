#include "core/model/items/rgb/Rgb.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Rgb::Rgb(const Item& item) : OnOffItem(item) {}

Json Rgb::getOnOffCommand(bool switchOn) const {
    return outputTelegram(switchOn ? 1 : 0);
}

void Rgb::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

void Rgb::sendOnOffCommand(const RgbOutputChange& change) {
    if (change.st == 1 && color.argb() == 0) color = colors::white;
    if (change.color) color = *change.color;
    if (change.multiColor) multiColor = *change.multiColor;
    if (change.changeMode) multiColor = !multiColor;
    if (change.colorChangeTimeMs) colorList.colorChangeTimeMs = *change.colorChangeTimeMs;
    if (change.numberOfColors) colorList.count = *change.numberOfColors;
    sendTelegram(outputTelegram(change.st.value_or(st)));
}

Json Rgb::outputTelegram(std::int64_t state) const {
    Json telegram = newTelegram(2);
    telegram["a"] = color.a;
    telegram["r"] = color.r;
    telegram["g"] = color.g;
    telegram["b"] = color.b;
    telegram["mode"] = multiColor ? 2 : 1;
    telegram["st"] = state;
    telegram["swt"] = colorList.colorChangeTimeMs;
    telegram["cn"] = colorList.count;
    return telegram;
}

} // namespace halvoro
