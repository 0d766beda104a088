#include "core/model/items/dimmer/Dimmer.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Dimmer::Dimmer(const Item& item) : OnOffItem(item) {}

Json Dimmer::getOnOffCommand(bool switchOn) const {
    Json telegram = switchOutputTelegram(switchOn);
    telegram["br"] = br == 0 ? 50 : br;
    return telegram;
}

void Dimmer::writeOptions(JsonWriter& out) {
    writeServerOptions(out);
}

} // namespace halvoro
