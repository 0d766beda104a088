#include "core/model/item/OnOffItem.h"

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

} // namespace halvoro
