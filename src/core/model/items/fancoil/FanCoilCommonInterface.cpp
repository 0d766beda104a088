#include "core/model/items/fancoil/FanCoilCommonInterface.h"

#include "core/model/items/common/LogTags.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

FanCoilCommonInterface::FanCoilCommonInterface(const Item& item) : Item(item) {}

std::vector<LogTag> FanCoilCommonInterface::logTags() const {
    return {onOffLogTag(colors::green)};
}

void FanCoilCommonInterface::writeOptions(JsonWriter& out) {
    writeServerOptionsOrEmpty(out);
}

} // namespace halvoro
