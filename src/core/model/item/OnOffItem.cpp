/*
 * Builds and sends the telegrams that switchable items share; the on/off one comes from the kind's
 * own `getOnOffCommand`.
 */
#include "core/model/item/OnOffItem.h"

#include "core/protocol/telegram/SET_KEY.h"
#include "core/protocol/telegram/SET_SENSOR.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

void OnOffItem::sendOnOff(bool switchOn) const {
    sendTelegram(getOnOffCommand(switchOn));
}

Json OnOffItem::switchOutputTelegram(bool switchOn) const {
    Json telegram = newTelegram(2);
    telegram["st"] = switchOn ? 1 : 0;
    return telegram;
}

void OnOffItem::sendSetKey(std::int64_t keyItemId) const {
    sendTelegram(SET_KEY(id, keyItemId).toJson());
}

// Outside the template `sendSensorRecord`, so that the header needs no include of SET_SENSOR.
void OnOffItem::sendSensorJson(const Json& record) const {
    sendTelegram(SET_SENSOR(id, record).toJson());
}

} // namespace halvoro
