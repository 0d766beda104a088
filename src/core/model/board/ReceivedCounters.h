#pragma once

#include <cstdint>
#include <optional>

namespace halvoro {

// The counters of the packets received under one key, against replay: a packet is fresh when its
// counter is above every counter seen, or within the 32 below the highest and not seen yet (the
// window Matter uses). Boards count up, so anything older is a replay or too late to matter.
class ReceivedCounters {
public:
    static constexpr int kWindow = 32;

    bool fresh(std::int64_t counter) const;
    // Marks a counter seen; call it only for a packet that verified.
    void accept(std::int64_t counter);
    // A new key starts a new count.
    void reset();

private:
    std::optional<std::int64_t> highest_;
    // Bit i: the counter `highest_ - 1 - i` was seen.
    std::uint32_t below_ = 0;
};

} // namespace halvoro
