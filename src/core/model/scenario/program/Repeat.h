#pragma once

#include "core/support/Json.h"
#include "core/support/l10n/Language.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

class AppLocalizations;
class JsonWriter;

// A program's day pattern; the number written is its place here.
enum class ScenarioRepeatType { NoRepeat, Daily, WeekDays, DateList };

// The caption of a day pattern in `language`.
std::string_view text(ScenarioRepeatType type, Language language);
// A date of the date list as it is shown: the Persian day of month in two digits and the Persian
// month's name ("07 مهر") of the day `dayOfYear` (1 being 1 January) of the year of `today`.
std::string persianDayAndMonth(std::int64_t dayOfYear, QDate today);
// The Persian months' names, in every language.
std::string_view persianMonthName(int month);

// How often the main board may run a program: an in-day mode and a day pattern. The board
// applies it; the application keeps, writes and describes the values.
class Repeat {
public:
    // The in-day modes.
    static constexpr std::int64_t kOncePerDay = 0;
    static constexpr std::int64_t kAfterTimeout = 1;
    static constexpr std::int64_t kEveryTime = 2;
    // Every `interval`, within the range of the program's range time condition.
    static constexpr std::int64_t kPeriodic = 3;

    // Reads "days", "timeout", "startTime" (seconds), "everySomeDays", "repeatType" (0 to 3) and
    // "mode", each required, and "from", "to", "interval" and "dateList" (absent or null: 0 and
    // empty). Throws json::JsonReadError for a key missing or of the wrong type.
    static Repeat fromJson(const Json& json);
    // The ten keys in the file's order, "startTime" in whole seconds.
    void write(JsonWriter& out) const;
    Json toJson() const;

    // The in-day mode described; "Unknown" for a mode outside 0 to 3.
    std::string repeatInDayString(const AppLocalizations& texts) const;
    // The day pattern as a line of text, its dates on the Persian calendar of the year of
    // `today`; none for `WeekDays`, which shows the week of `days`.
    std::optional<std::string> repeatCustomText(const AppLocalizations& texts, QDate today) const;

    std::int64_t mode = kOncePerDay;
    // Seconds since the last run that mode 1 waits for.
    std::int64_t timeout = 0;
    // Seconds between the runs of mode 3.
    std::int64_t interval = 0;
    // Kept as read; nothing here sets them.
    std::int64_t from = 0;
    std::int64_t to = 0;
    ScenarioRepeatType repeatType = ScenarioRepeatType::NoRepeat;
    // `Daily`: 1 every day; n runs every n-th day, n - 1 days lying between two runs.
    std::int64_t everySomeDays = 1;
    // `WeekDays`: Sunday to Friday are bits 0 to 5, Saturday bit 6.
    std::int64_t days = 0;
    // `DateList`: days of the year, 1 being 1 January.
    std::vector<std::int64_t> dateList;
    // `Daily`: the day the count starts, in milliseconds since the epoch (0 not set); whole
    // seconds in the file.
    std::int64_t startTime = 0;
};

} // namespace halvoro
