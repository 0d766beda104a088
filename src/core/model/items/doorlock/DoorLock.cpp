#include "core/model/items/doorlock/DoorLock.h"

#include "core/model/items/common/LogTags.h"

namespace halvoro {

DoorLock::DoorLock(const Item& item) : Item(item) {}

std::vector<LogTag> DoorLock::logTags() const {
    return {stepLogTag("وضعیت", "st", colors::blue, 2, false,
                       binaryLabels({"بسته", colors::red}, {"باز شدن", colors::green}))};
}

} // namespace halvoro
