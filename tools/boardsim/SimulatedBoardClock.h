#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <utility>

namespace halvoro::boardsim {

// The board's real-time clock: set by COMM_SYS_SET_TIME, it runs on from there with the wall
// clock; until then it reads this computer's time. COMM_SYS_GET_TIME reads it with the year
// counted from 2000, with the location COMM_SYS_SET_LOCATION stored ("valid" 0 until then).
class SimulatedBoardClock {
public:
    // The reply to a clock message; none for any other message.
    std::optional<Json> answer(CommandTypes type, const Json& body);
    QDateTime now() const;

private:
    std::int64_t offsetMs_ = 0;
    std::optional<std::pair<double, double>> location_;
};

} // namespace halvoro::boardsim
