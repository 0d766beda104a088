/*
 * Switches with the unmodified output telegram, gives one on/off log tag in blue and an empty
 * object as options.
 */
#include "core/items/swl/Swl.h"

#include "core/items/common/LogTags.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

Swl::Swl(const Item& item) : OnOffItem(item) {}

Json Swl::getOnOffCommand(bool on) const {
    return switchOutputTelegram(on);
}

std::vector<LogTag> Swl::logTags() const {
    return {onOffLogTag(colors::blue)};
}

JsonValue Swl::generateOptions() {
    return Json::object();
}

} // namespace halvoro
