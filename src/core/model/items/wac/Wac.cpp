#include "core/model/items/wac/Wac.h"

#include "core/model/items/common/LogTags.h"

namespace halvoro {

Wac::Wac(const Item& item) : Item(item) {}

std::vector<LogTag> Wac::logTags() const {
    return {onOffLogTag(colors::green),
            stepLogTag("پمپ", "p", colors::blue, 2, true,
                       binaryLabels({"خاموش", colors::red}, {"روشن", colors::blue})),
            stepLogTag("سرعت", "sp", colors::indigo, 2, true,
                       binaryLabels({"کم", colors::green}, {"زیاد", colors::orange}))};
}

JsonValue Wac::generateOptions() {
    return serverOptions();
}

} // namespace halvoro
