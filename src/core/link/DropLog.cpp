/*
 * Limits logging per board and reason: drops soon after a logged line only raise a counter.
 */
#include "core/link/DropLog.h"

#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

namespace halvoro {

void DropLog::dropped(std::int64_t boardId, const char* why) {
    const std::int64_t now = clock_.nowMs();
    const auto [entry, first] = bursts_.try_emplace({boardId, why});
    Burst& burst = entry->second;
    // The 10 s run from the last logged line, not the last drop, so a steady stream still logs.
    if (!first && now - burst.loggedAtMs < kQuietMs) {
        ++burst.unlogged;
        return;
    }
    QString line = QStringLiteral("board %1: %2 dropped").arg(boardId).arg(QLatin1String(why));
    if (burst.unlogged > 0) line += QStringLiteral(" (and %1 more before)").arg(burst.unlogged);
    AppLogger::i(line);
    burst = {now, 0};
}

} // namespace halvoro
