/*
 * Hands out counters for each board and user from a range held in memory, whose upper end goes to
 * the store before the range's first counter is given out. After a restart counting resumes past
 * the stored end, so the unused rest of a block is skipped.
 */
#include "core/link/UserKeyCounters.h"

#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/support/AppLogger.h"

#include <algorithm>
#include <charconv>

namespace halvoro {
namespace {

// The stored reservation; 0 when none or unreadable (counters start at 1).
std::int64_t storedReservation(const StorageManager& store, const std::string& key) {
    const std::string text = store.readString(key);
    std::int64_t value = 0;
    // The whole text must be one number: an empty text, trailing characters or an overflow count
    // as unreadable.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return std::clamp<std::int64_t>(value, 0, NewEncryptionHeader::kLastCounter);
}

} // namespace

std::optional<std::int64_t> UserKeyCounters::next(std::int64_t boardId, std::int64_t deviceUserId) {
    const std::string key = storeKeys::userKeyCounter(boardId, deviceUserId);
    auto [entry, first] = ranges_.try_emplace({boardId, deviceUserId});
    Range& range = entry->second;
    if (first) {
        range.reservedTo = storedReservation(store_, key);
        range.next = range.reservedTo + 1;
    }
    if (range.next > NewEncryptionHeader::kLastCounter) {
        AppLogger::e(
            QStringLiteral("board %1: no counter left under this user's key").arg(boardId));
        return std::nullopt;
    }
    // With nothing stored, next is 1 and reservedTo 0: 256 is saved, and 1 to 256 go out without
    // another write. A restart after counter 3 begins at 257.
    if (range.next > range.reservedTo) {
        range.reservedTo = std::min(range.next + kBlock - 1, NewEncryptionHeader::kLastCounter);
        if (!store_.writeString(key, std::to_string(range.reservedTo)))
            AppLogger::e(QStringLiteral("board %1: user-key counters not saved; a restart may "
                                        "repeat them")
                             .arg(boardId));
    }
    return range.next++;
}

} // namespace halvoro
