/*
 * Spells out a millisecond count through the core time formatter, trims it and isolates its
 * direction.
 */
#include "ui/toolkit/UiText.h"

#include "core/model/time/Time.h"

namespace halvoro {

QString durationText(std::int64_t milliseconds, Language language) {
    Time time(TimeParts{.milliseconds = milliseconds});
    return inOwnDirection(
        QString::fromStdString(time.getTimeString({}, AppLocalizations(language))).trimmed());
}

} // namespace halvoro
