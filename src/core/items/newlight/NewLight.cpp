/*
 * Adds the light's current br and temp to the plain switching telegram, so an off command carries
 * them too.
 */
#include "core/items/newlight/NewLight.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

NewLight::NewLight(const Item& item) : OnOffItem(item) {}

Json NewLight::getOnOffCommand(bool on) const {
    Json telegram = switchOutputTelegram(on);
    telegram["br"] = br;
    telegram["temp"] = temp;
    return telegram;
}

JsonValue NewLight::generateOptions() {
    return serverOptions();
}

} // namespace halvoro
