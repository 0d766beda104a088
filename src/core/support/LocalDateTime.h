#pragma once

#include <QDateTime>

#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// A local date-time as records exchanged with the server write it, without a zone mark:
// "2024-05-01 09:07:03.250" (micro digits only when not zero, which a millisecond clock never has).
std::string localDateTimeText(const QDateTime& time);

// Reads "YYYY-MM-DD" and a time "HH:MM[:SS[.fraction]]" separated by a space or "T", in local
// time; digits of the fraction beyond milliseconds are dropped. None for anything else.
std::optional<QDateTime> parseLocalDateTime(std::string_view text);

// Servers write either a local time as above or an ISO time with a zone; none for anything else.
std::optional<QDateTime> parseServerDateTime(std::string_view text);

} // namespace halvoro
