#include "core/model/item/OnOffItem.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

void OnOffItem::sendOnOff(bool on) const {
    sendTelegram(getOnOffCommand(on));
}

Json OnOffItem::switchOutputTelegram(bool on) const {
    Json telegram = newTelegram(2);
    telegram["st"] = on ? 1 : 0;
    return telegram;
}

} // namespace halvoro
