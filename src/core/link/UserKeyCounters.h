#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace halvoro {

class StorageManager;

// The counters of the client's packets under each board's user key (its logins, and anything it
// sends a board that holds no other key). That key is the same in every run, so a counter used
// once must never come again, across restarts too (it would reuse a nonce): the counters are
// reserved from the store in blocks and only grow.
class UserKeyCounters {
public:
    static constexpr std::int64_t kBlock = 256;

    explicit UserKeyCounters(StorageManager& store) : store_(store) {}

    // A counter never used before for this board and user; none when the user key has used its
    // last counter.
    std::optional<std::int64_t> next(std::int64_t boardId, std::int64_t deviceUserId);

private:
    struct Range {
        std::int64_t next = 0;
        std::int64_t reservedTo = 0;
    };

    StorageManager& store_;
    std::map<std::pair<std::int64_t, std::int64_t>, Range> ranges_;
};

} // namespace halvoro
