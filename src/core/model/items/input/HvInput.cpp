#include "core/model/items/input/HvInput.h"

#include "core/model/items/common/LogTags.h"

namespace halvoro {

HvInput::HvInput(const Item& item) : Item(item) {}

std::vector<LogTag> HvInput::logTags() const {
    return {stepLogTag("وضعیت", "st", colors::blue, 2, true,
                       binaryLabels({"قطع", colors::red}, {"وصل", colors::green}))};
}

} // namespace halvoro
