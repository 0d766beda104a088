#include "core/model/items/multimeter/MultiMeter.h"

#include "core/model/items/common/LogTags.h"

namespace halvoro {

MultiMeter::MultiMeter(const Item& item) : Item(item) {}

std::vector<LogTag> MultiMeter::logTags() const {
    return {lineLogTag("مقدار", "val", colors::green, 100)};
}

} // namespace halvoro
