/*
 * Keeps a board's clock as an offset from this computer's time rather than as a running counter,
 * so setting it stores one difference and each reading adds that to the current time. The location
 * is held beside it and comes back with the time. A reply carries "r" 0 when the message was taken
 * and 1 when it was refused.
 */
#include "SimulatedBoardClock.h"

#include "core/protocol/CommandTypes.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro::boardsim {
namespace {

// A missing or non-integer field reads as -1, which no month, day, hour, minute or second can be,
// so the validity check refuses the message.
int clockField(const Json& body, const char* key) {
    const Json* value = json::find(body, key);
    return value && value->is_number_integer() ? value->get<int>() : -1;
}

} // namespace

QDateTime SimulatedBoardClock::now() const {
    return QDateTime::currentDateTime().addMSecs(offsetMs_);
}

std::optional<Json> SimulatedBoardClock::answer(CommandTypes type, const Json& body) {
    if (type == CommandTypes::COMM_SYS_SET_TIME) {
        const QDate date(2000 + clockField(body, "year"), clockField(body, "month"),
                         clockField(body, "date"));
        const QTime time(clockField(body, "hour"), clockField(body, "minutes"),
                         clockField(body, "seconds"));
        // A clock the board cannot hold is refused and left as it was.
        if (!date.isValid() || !time.isValid()) return Json{{"r", 1}};
        // Set to 10:05 when this computer says 10:00, the offset is 300000, and at 10:02 the board
        // reads 10:07.
        offsetMs_ = QDateTime::currentDateTime().msecsTo(QDateTime(date, time));
        return Json{{"r", 0}};
    }
    if (type == CommandTypes::COMM_SYS_SET_LOCATION) {
        const Json* lat = json::find(body, "latitude");
        const Json* lng = json::find(body, "longitude");
        if (!lat || !lat->is_number() || !lng || !lng->is_number()) return Json{{"r", 1}};
        location_ = std::pair{lat->get<double>(), lng->get<double>()};
        return Json{{"r", 0}};
    }
    if (type == CommandTypes::COMM_SYS_GET_TIME) {
        // Read once, so that date and time belong to the same moment even around midnight.
        const QDateTime read = now();
        const Json location =
            location_ ? Json{{"valid", 1}, {"lat", location_->first}, {"lng", location_->second}}
                      : Json{{"valid", 0}, {"lat", 0}, {"lng", 0}};
        // "day" runs from 2 for Monday to 8 for Sunday.
        return Json{{"r", 0},
                    {"location", location},
                    {"time",
                     {{"year", read.date().year() - 2000},
                      {"month", read.date().month()},
                      {"date", read.date().day()},
                      {"day", read.date().dayOfWeek() + 1},
                      {"hour", read.time().hour()},
                      {"minutes", read.time().minute()},
                      {"seconds", read.time().second()}}}};
    }
    return std::nullopt;
}

} // namespace halvoro::boardsim
