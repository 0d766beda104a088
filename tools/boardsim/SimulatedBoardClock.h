#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <QDateTime>

#include <cstdint>
#include <optional>

namespace halvoro::boardsim {

// The board's real-time clock: set by COMM_SYS_SET_TIME, it runs on from there with the wall
// clock; until then it reads this computer's time. COMM_SYS_GET_TIME reads it with the year
// counted from 2000.
class SimulatedBoardClock {
public:
    // The reply to a clock message; none for any other message.
    std::optional<Json> answer(CommandTypes type, const Json& body);
    QDateTime now() const;

private:
    std::int64_t offsetMs_ = 0;
};

} // namespace halvoro::boardsim
