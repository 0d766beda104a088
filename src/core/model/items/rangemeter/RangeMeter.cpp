#include "core/model/items/rangemeter/RangeMeter.h"

#include "core/protocol/telegram/RANGE_METER_UPDATE_OPTIONS.h"

namespace halvoro {

RangeMeter::RangeMeter(const Item& item) : Item(item) {}

void RangeMeter::sendOptionsCommand(bool automatic, bool outputOn, std::int64_t timeoutMs,
                                    double minCm, double maxCm) const {
    sendTelegram(
        RANGE_METER_UPDATE_OPTIONS(id, minCm, maxCm, automatic, outputOn, timeoutMs).toJson());
}

} // namespace halvoro
