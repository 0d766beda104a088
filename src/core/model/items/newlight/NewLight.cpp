#include "core/model/items/newlight/NewLight.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

NewLight::NewLight(const Item& item) : OnOffItem(item) {}

Json NewLight::getOnOffCommand(bool switchOn) const {
    Json telegram = switchOutputTelegram(switchOn);
    telegram["br"] = br;
    telegram["temp"] = temp;
    return telegram;
}

void NewLight::writeOptions(JsonWriter& out) {
    writeServerOptions(out);
}

} // namespace halvoro
