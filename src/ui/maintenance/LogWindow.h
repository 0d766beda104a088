#pragma once

#include "core/model/item/LogTag.h"
#include "core/support/Json.h"

#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

namespace halvoro {

class ItemLog;

// The days of an item's log the viewer shows: from local midnight of the first day to 23:59:59
// local time of the last, both ends included.
struct LogWindow {
    QDateTime start{};
    QDateTime end{};

    // The week before `now` and today: eight calendar days.
    static LogWindow lastWeek(const QDateTime& now);
    bool holds(qint64 seconds) const;
    // The first and last millisecond since the epoch it holds. Working them out takes the time
    // zone's rules: a filter over thousands of entries asks once.
    std::pair<qint64, qint64> msBounds() const;
};

// One point of a log chart: milliseconds since the epoch (UTC fields shown as they are) and value.
struct LogPoint {
    qint64 ms = 0;
    double y = 0;
};

struct LogAxisRange {
    double max = 100;
    double min = 0;
};

// The entries of `log` inside `window` that hold `tag`'s key, newest first; none without a tag.
std::vector<const Json*> logEntriesIn(const ItemLog& log, const LogTag* tag,
                                      const LogWindow& window);
// The chart points of `entries` (any order) for `tag`, oldest first; a state tag holds each value
// until 1 ms before the next change, so the steps stand square.
std::vector<LogPoint> logChartPoints(const std::vector<const Json*>& entries, const LogTag& tag);
// The value axis: the points' span widened by a tenth, never below zero for a tag that is not.
LogAxisRange logAxisRange(const std::vector<LogPoint>& points, const LogTag* tag);
// Keeps, of each of `columns` equal slices of the time span, the first, lowest, highest and last
// point: what a chart that wide can show at all, so a year of points paints as fast as a week.
std::vector<LogPoint> thinLogPoints(const std::vector<LogPoint>& points, int columns);
// "1402/08/23 22:13:20": the UTC clock of `seconds` on the Jalali calendar.
QString logTimeText(qint64 seconds);
// The label of `value` in `tag`'s map for the chart's tooltip, else the number.
QString logDisplayValue(const LogTag* tag, double value);
// The text of an entry's value in the list, by which its label is found: the integer text of a
// whole number, two decimals of a fractional one, else the value's plain text.
QString logValueText(const Json& value);

} // namespace halvoro
