/*
 * Remembers which common sessions each board has announced, as one vector of ids per board with
 * the newest at the back. The queries and the update all reach that vector through sessionsOf,
 * which fills it from the store at first use. An announcement changes the vector in memory first
 * and then writes the whole of it back as text.
 */
#include "core/link/CommonSessionHistory.h"

#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/support/AppLogger.h"

#include <QString>

#include <algorithm>
#include <charconv>

namespace halvoro {
namespace {

// The stored sessions: decimal ids separated by commas, oldest first. An unreadable record is
// read as far as it goes.
std::vector<std::int64_t> readSessions(const std::string& text) {
    std::vector<std::int64_t> sessions;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at < end) {
        std::int64_t id = 0;
        const auto [next, error] = std::from_chars(at, end, id);
        // An id counts only if a comma or the end follows it: "12,34x,56" yields 12 alone, since
        // the x after 34 stops the reading there. A number too large for 64 bits stops it too.
        if (error != std::errc() || (next != end && *next != ',')) {
            AppLogger::e(QStringLiteral("stored common sessions unreadable past \"%1\"")
                             .arg(QString::fromStdString(std::string(at, end))));
            break;
        }
        sessions.push_back(id);
        if (next == end) break;
        at = next + 1;
    }
    return sessions;
}

std::string writeSessions(const std::vector<std::int64_t>& sessions) {
    std::string text;
    for (const std::int64_t id : sessions) {
        if (!text.empty()) text += ',';
        text += std::to_string(id);
    }
    return text;
}

} // namespace

std::vector<std::int64_t>& CommonSessionHistory::sessionsOf(std::int64_t boardId) {
    // An entry already in the map is left as it is, so the store is read once per board and run,
    // even when the record is empty.
    auto [entry, first] = boards_.try_emplace(boardId);
    if (first) entry->second = readSessions(store_.readString(storeKeys::commonSessions(boardId)));
    return entry->second;
}

std::optional<std::int64_t> CommonSessionHistory::newest(std::int64_t boardId) {
    const std::vector<std::int64_t>& sessions = sessionsOf(boardId);
    if (sessions.empty()) return std::nullopt;
    return sessions.back();
}

bool CommonSessionHistory::replaced(std::int64_t boardId, std::int64_t sessionId) {
    const std::vector<std::int64_t>& sessions = sessionsOf(boardId);
    // With 5, 7, 9 on record, 5 and 7 are replaced; 9 is the newest and 8 was never announced, so
    // both give false.
    return !sessions.empty() && sessions.back() != sessionId &&
           std::find(sessions.begin(), sessions.end(), sessionId) != sessions.end();
}

void CommonSessionHistory::announced(std::int64_t boardId, std::int64_t sessionId) {
    std::vector<std::int64_t>& sessions = sessionsOf(boardId);
    // A repeat of the newest id changes nothing, so it returns before the store is written.
    if (!sessions.empty() && sessions.back() == sessionId) return;
    // An older id announced again moves to the back instead of standing twice: 5, 7, 9 becomes 5,
    // 9, 7.
    std::erase(sessions, sessionId);
    sessions.push_back(sessionId);
    if (sessions.size() > kKept) sessions.erase(sessions.begin());
    if (!store_.writeString(storeKeys::commonSessions(boardId), writeSessions(sessions)))
        AppLogger::e(QStringLiteral("board %1: common sessions not saved; after a restart a "
                                    "replaced one may be taken back")
                         .arg(boardId));
}

} // namespace halvoro
