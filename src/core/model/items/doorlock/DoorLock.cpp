#include "core/model/items/doorlock/DoorLock.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/protocol/telegram/WAC_UPDATE_OUTPUT_WITH_TIMER.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro {

HALVORO_ITEM_KIND(doorLock, DoorLock);

DoorLock::DoorLock(ItemRecord item) : Item(std::move(item)) {}

void DoorLock::onUpdateItem(const Json& json, const Command*) {
    const std::int64_t before = st;
    const bool logged = onUpdateLog(json);
    if (const Json* reported = json::find(json, "st"); reported && reported->is_number_integer()) {
        st = reported->get<std::int64_t>();
        // One relock per lock, timed from the latest opening: an earlier one must not lock a
        // lock that was opened again since.
        if (st == 1)
            relock_.restart(*this, kShownOpenMs, [this] {
                st = 0;
                updateViews();
            });
    }
    // Only a change redraws: the board's other messages reach the lock too.
    if (logged || st != before) updateViews();
}

bool DoorLock::keepsLogEntry(const Json& entry) const {
    const Json* value = json::find(entry, "st");
    return !(value && *value == 0);
}

std::span<const std::string_view> DoorLock::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "st"};
    return keys;
}

void DoorLock::sendOnOffCommand() const {
    sendTelegram(WAC_UPDATE_OUTPUT_WITH_TIMER(id, 1, 0, kPulseMs).toJson());
}

std::vector<LogTag> DoorLock::logTags() const {
    return {stepLogTag("وضعیت", "st", colors::blue, 2, false,
                       binaryLabels({"بسته", colors::red}, {"باز شدن", colors::green}))};
}

} // namespace halvoro
