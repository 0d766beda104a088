#pragma once

#include "core/protocol/system/BoardClock.h"
#include "core/protocol/system/COM_SYS.h"

#include <QDateTime>

namespace halvoro {

// Sets a board's clock.
class COMM_SYS_SET_TIME : public COM_SYS, public BoardClock {
public:
    // From a local date and time.
    explicit COMM_SYS_SET_TIME(const QDateTime& localTime);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_SET_TIME; }
    // The clock's keys, then the base keys.
    Json toJson() const override;
};

} // namespace halvoro
