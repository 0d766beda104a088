#pragma once

#include "core/support/AppLogger.h"

#include <exception>
#include <string_view>
#include <utility>

namespace halvoro {

// Calls the callback a screen put into a handler's slot while it is open. An empty slot drops
// the reply; a failure inside the callback (its screen may be gone) is logged and goes no
// further. True when the slot was filled.
template <typename Slot, typename... Args>
bool callSlot(std::string_view name, const Slot& slot, Args&&... args) {
    if (!slot) {
        AppLogger::d(QStringLiteral("reply dropped: no screen fills %1")
                         .arg(QLatin1String(name.data(), qsizetype(name.size()))));
        return false;
    }
    try {
        slot(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("%1 failed: %2")
                         .arg(QLatin1String(name.data(), qsizetype(name.size())),
                              QString::fromUtf8(error.what())));
    }
    return true;
}

} // namespace halvoro
