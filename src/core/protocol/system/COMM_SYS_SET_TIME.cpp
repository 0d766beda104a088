/*
 * Splits a local date and time into the clock fields inherited from BoardClock, which writes them
 * itself before the base keys are appended.
 */
#include "core/protocol/system/COMM_SYS_SET_TIME.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

COMM_SYS_SET_TIME::COMM_SYS_SET_TIME(const QDateTime& localTime) {
    const QDate localDate = localTime.date();
    const QTime localClock = localTime.time();
    // Years count from 2000, so 2024 is held as 24.
    year = localDate.year() - 2000;
    month = localDate.month();
    date = localDate.day();
    day = localDate.dayOfWeek() + 1; // Qt counts Monday 1 to Sunday 7
    hour = localClock.hour();
    minutes = localClock.minute();
    seconds = localClock.second();
}

Json COMM_SYS_SET_TIME::toJson() const {
    Json json = Json::object();
    writeTo(json);
    return appendBaseKeys(json);
}

} // namespace halvoro
