#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

namespace halvoro {

class Clock;

// Logs the messages dropped for one reason from one board once per burst: the first at once,
// then, after a quiet spell, one line that counts those not logged. Anyone on the LAN can send
// such messages as fast as the network carries them; the log must not grow with each.
class DropLog {
public:
    static constexpr std::int64_t kQuietMs = 10'000;

    explicit DropLog(const Clock& clock) : clock_(clock) {}

    void dropped(std::int64_t boardId, const char* why);

private:
    struct Burst {
        std::int64_t loggedAtMs = 0;
        std::int64_t unlogged = 0;
    };

    const Clock& clock_;
    std::map<std::pair<std::int64_t, const char*>, Burst> bursts_;
};

} // namespace halvoro
