#include "core/model/items/rgb/Rgb.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Rgb::Rgb(const Item& item) : OnOffItem(item) {}

Json Rgb::getOnOffCommand(bool switchOn) const {
    return outputTelegram(switchOn ? 1 : 0);
}

JsonValue Rgb::generateOptions() {
    return Json::object();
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
