#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace halvoro::boardsim {

// What a board keeps of its items' history: per item, entries {"t": seconds since the epoch,
// the item's values} in time order, one per second at most (a later value of the same second
// replaces it), the oldest dropped beyond `kMaxEntries`. It records every state an item reports
// and answers a request for a log in pages, as a board's datagrams must stay small.
class SimulatedLogs {
public:
    static constexpr std::size_t kMaxEntries = 20'000;
    static constexpr std::size_t kPageEntries = 100;

    struct Message {
        CommandTypes type;
        Json body;
    };

    // Takes the history the board starts with: an object from item id (as text) to its entries.
    void seed(const Json& logs);
    // Records the values of `state` (an item state with "id") at `seconds`.
    void record(const Json& state, std::int64_t seconds);
    // The answer to COMM_SYS_GET_LOGS `request`: for an item's "id", that item's log as its log
    // messages ("com" 19, each page after the first with "append"); for "id" 0 the building's,
    // every item's entries with their "id", a page a reply. A log with no entry still answers
    // once, empty.
    std::vector<Message> answer(const Json& request) const;
    const std::deque<Json>* of(std::int64_t itemId) const;

private:
    void add(std::int64_t itemId, Json entry);

    std::map<std::int64_t, std::deque<Json>> logs_;
};

} // namespace halvoro::boardsim
