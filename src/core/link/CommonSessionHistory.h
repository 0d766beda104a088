#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace halvoro {

class StorageManager;

// The common sessions each board has announced, oldest first, kept in the store. A packet
// captured under a common session the board has since replaced still verifies under that
// session's key, and its count under the key starts afresh with every run: so a session once
// replaced, in this run or an earlier one, is never taken back from the wire. Boards are known
// by id; the record outlives a sign-out, as the boards do.
class CommonSessionHistory {
public:
    // How many of a board's sessions are kept, its newest among them.
    static constexpr std::size_t kKept = 64;

    explicit CommonSessionHistory(StorageManager& store) : store_(store) {}

    // The board's newest common session, heard in this run or an earlier one; none before the
    // first.
    std::optional<std::int64_t> newest(std::int64_t boardId);
    // The board announced `sessionId` once and another session after it.
    bool replaced(std::int64_t boardId, std::int64_t sessionId);
    // The board announced `sessionId` in a packet that verified: it becomes the newest, and the
    // one before it is replaced.
    void announced(std::int64_t boardId, std::int64_t sessionId);

private:
    // The board's sessions, read from the store at first use.
    std::vector<std::int64_t>& sessionsOf(std::int64_t boardId);

    StorageManager& store_;
    std::map<std::int64_t, std::vector<std::int64_t>> boards_;
};

} // namespace halvoro
