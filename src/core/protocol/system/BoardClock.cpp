/*
 * Copies a clock's fields into and out of a JSON object that the caller owns and that may hold
 * other keys.
 */
#include "core/protocol/system/BoardClock.h"

#include "core/support/JsonRead.h"

namespace halvoro {

void BoardClock::writeTo(Json& json) const {
    json["year"] = year;
    json["month"] = month;
    json["date"] = date;
    json["day"] = day;
    json["hour"] = hour;
    json["minutes"] = minutes;
    json["seconds"] = seconds;
}

// Assigns field by field, so a mistyped "hour" throws with year to day already replaced and the
// later fields unchanged.
void BoardClock::readFrom(const Json& json) {
    year = json::integer(json, "year");
    month = json::integer(json, "month");
    date = json::integer(json, "date");
    day = json::integer(json, "day");
    hour = json::integer(json, "hour");
    minutes = json::integer(json, "minutes");
    seconds = json::integer(json, "seconds");
}

} // namespace halvoro
