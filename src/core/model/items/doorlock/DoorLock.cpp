#include "core/model/items/doorlock/DoorLock.h"

#include "core/model/items/common/LogTags.h"
#include "core/protocol/telegram/WAC_UPDATE_OUTPUT_WITH_TIMER.h"

namespace halvoro {

DoorLock::DoorLock(const Item& item) : Item(item) {}

void DoorLock::sendOnOffCommand() const {
    constexpr std::int64_t kPulseMs = 500;
    sendTelegram(WAC_UPDATE_OUTPUT_WITH_TIMER(id, 1, 0, kPulseMs).toJson());
}

std::vector<LogTag> DoorLock::logTags() const {
    return {stepLogTag("وضعیت", "st", colors::blue, 2, false,
                       binaryLabels({"بسته", colors::red}, {"باز شدن", colors::green}))};
}

} // namespace halvoro
