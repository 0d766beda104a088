#pragma once

#include <QDateTime>

#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// Times of the support desk's records: "YYYY-MM-DD", a blank or "T", "HH:MM[:SS[.fraction]]" and
// an optional "Z" or offset ("+HH", "+HHMM" or "+HH:MM"). With a zone mark the value is UTC,
// without one local time; fraction digits beyond milliseconds are dropped. None for anything
// else, an impossible date or time included.
std::optional<QDateTime> parseTicketTime(std::string_view text);

// "yyyy-MM-dd HH:mm:ss" in local time, as the zoneless texts of this client are.
std::string ticketTimeText(const QDateTime& time);

} // namespace halvoro
