/*
 * Picks the log entries that fall in a span of days and prepares them for the list and the chart.
 * logEntriesIn filters and orders them newest first; logChartPoints turns that result into points
 * running oldest first, the order thinLogPoints relies on. Entry stamps are in seconds, while the
 * window's bounds and the chart points are in milliseconds, hence the factors of 1000. Entries are
 * passed as pointers into the log, which must stay alive and unmoved while they are used.
 */
#include "ui/maintenance/LogWindow.h"

#include "core/model/item/ItemLog.h"
#include "core/model/time/JalaliDate.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {

// The -1 marks a missing or non-numeric stamp, and logEntriesIn drops negative stamps.
qint64 logWindowStamp(const Json& entry) {
    const Json* stamp = json::find(entry, "t");
    return stamp && stamp->is_number() ? stamp->get<qint64>() : -1;
}

QString logTwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// Goes back 604,800 seconds, which is seven days, then widens to whole days: at 15:00 on 10 May
// the window runs from 3 May 00:00:00 to 10 May 23:59:59.
LogWindow LogWindow::lastWeek(const QDateTime& now) {
    const QDate first = now.addSecs(-604'800).date();
    return LogWindow{.start = QDateTime(first, QTime(0, 0)),
                     .end = QDateTime(now.date(), QTime(23, 59, 59))};
}

// Uses just the dates of start and end and sets the times anew, so a window whose ends carry other
// times still covers whole days.
std::pair<qint64, qint64> LogWindow::msBounds() const {
    return {QDateTime(start.date(), QTime(0, 0)).toMSecsSinceEpoch(),
            QDateTime(end.date(), QTime(23, 59, 59)).toMSecsSinceEpoch()};
}

bool LogWindow::holds(qint64 seconds) const {
    const auto [first, last] = msBounds();
    return seconds * 1000 >= first && seconds * 1000 <= last;
}

// Without a tag there is nothing to look for and the result is empty. Otherwise an entry needs a
// stamp inside the window, both ends included, and a value under the tag's key.
std::vector<const Json*> logEntriesIn(const ItemLog& log, const LogTag* tag,
                                      const LogWindow& window) {
    std::vector<const Json*> entries;
    if (!tag) return entries;
    const auto [first, last] = window.msBounds();
    for (const Json& entry : log) {
        const qint64 t = logWindowStamp(entry);
        if (t >= 0 && t * 1000 >= first && t * 1000 <= last && json::find(entry, tag->key))
            entries.push_back(&entry);
    }
    // Stable, so entries with the same stamp keep the order they have in the log.
    std::stable_sort(entries.begin(), entries.end(), [](const Json* a, const Json* b) {
        return logWindowStamp(*a) > logWindowStamp(*b);
    });
    return entries;
}

std::vector<LogPoint> logChartPoints(const std::vector<const Json*>& entries, const LogTag& tag) {
    // Each stamp read once; the filter hands the entries newest first, which needs no sort.
    std::vector<std::pair<qint64, const Json*>> stamped;
    stamped.reserve(entries.size());
    for (const Json* entry : entries)
        stamped.emplace_back(logWindowStamp(*entry), entry);
    // Finds a neighbouring pair that is not strictly falling. Stamps 30, 20, 10 have none and are
    // simply reversed; 30, 20, 20 have one and go to the stable sort, because reversing would also
    // swap the two equal entries.
    const auto notNewer = [](const auto& a, const auto& b) { return a.first <= b.first; };
    if (std::adjacent_find(stamped.begin(), stamped.end(), notNewer) == stamped.end())
        std::reverse(stamped.begin(), stamped.end());
    else
        std::stable_sort(stamped.begin(), stamped.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LogPoint> points;
    points.reserve(entries.size() * 2);
    for (const auto& [stamp, entry] : stamped) {
        const Json* value = json::find(*entry, tag.key);
        // A value that is not a number is drawn as 0 rather than left out.
        const double y = value && value->is_number() ? value->get<double>() : 0.0;
        const qint64 ms = stamp * 1000;
        // Without a line chart the values form steps: the previous value is repeated one
        // millisecond before the new one. A 5 at 1000 ms and an 8 at 4000 ms become (1000, 5),
        // (3999, 5), (4000, 8).
        if (!tag.lineChart && !points.empty()) points.push_back({ms - 1, points.back().y});
        points.push_back({ms, y});
    }
    return points;
}

LogAxisRange logAxisRange(const std::vector<LogPoint>& points, const LogTag* tag) {
    const LogAxisRange defaults =
        tag ? LogAxisRange{.max = tag->max, .min = tag->min} : LogAxisRange{};
    // With no points the tag's own range stands; with points it matters only through its minimum,
    // below.
    if (points.empty()) return defaults;
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(),
                            [](const LogPoint& a, const LogPoint& b) { return a.y < b.y; });
    double lo = low->y;
    double hi = high->y;
    // A tenth of the spread is added on both sides: 10 to 20 becomes 9 to 21. Equal values have no
    // spread, so a tenth of their size is used, 50 giving 45 to 55, and 0.1 when they are all
    // zero, so the axis never has zero height.
    const double widen = hi != lo ? (hi - lo) * 0.1 : (lo == 0 ? 0.1 : 0.1 * std::abs(lo));
    lo -= widen;
    hi += widen;
    // Keeps the added margin from showing negative values for a range that does not go below zero:
    // values 0 to 10 give 0 to 11, not -1 to 11.
    if (defaults.min >= 0 && lo < 0) lo = 0;
    return LogAxisRange{.max = hi, .min = lo};
}

// Splits the time span into `columns` equal slices and keeps at most four points of each: the
// first, lowest, highest and last, so peaks survive. Points must come oldest first. Up to four per
// column, 4800 for 1200 columns, are returned unchanged, which also covers an empty list.
std::vector<LogPoint> thinLogPoints(const std::vector<LogPoint>& points, int columns) {
    if (columns <= 0 || points.size() <= std::size_t(columns) * 4) return points;
    const qint64 first = points.front().ms;
    // The extra 1 keeps the last point inside the last column and avoids dividing by zero when all
    // points share one time.
    const double span = double(points.back().ms - first) + 1;
    std::vector<LogPoint> kept;
    kept.reserve(std::size_t(columns) * 4);
    std::size_t begin = 0;
    while (begin < points.size()) {
        const int column = int(double(points[begin].ms - first) / span * columns);
        std::size_t end = begin + 1;
        std::size_t low = begin;
        std::size_t high = begin;
        while (end < points.size() &&
               int(double(points[end].ms - first) / span * columns) == column) {
            if (points[end].y < points[low].y) low = end;
            if (points[end].y > points[high].y) high = end;
            ++end;
        }
        // In time order, so the line still runs left to right.
        std::size_t picks[] = {begin, std::min(low, high), std::max(low, high), end - 1};
        // The picks never decrease, so repeats stand side by side: 5, 5, 9, 9 keeps points 5 and 9
        // once each.
        for (std::size_t i = 0; i < 4; ++i)
            if (i == 0 || picks[i] != picks[i - 1]) kept.push_back(points[picks[i]]);
        begin = end;
    }
    return kept;
}

// A date that JalaliDate cannot convert falls back to a default JalaliDate.
QString logTimeText(qint64 seconds) {
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    const JalaliDate day = JalaliDate::fromDate(utc.date()).value_or(JalaliDate{});
    const QTime clock = utc.time();
    return QString::number(day.year) + QLatin1Char('/') + logTwoDigits(day.month) +
           QLatin1Char('/') + logTwoDigits(day.day) + QLatin1Char(' ') +
           logTwoDigits(clock.hour()) + QLatin1Char(':') + logTwoDigits(clock.minute()) +
           QLatin1Char(':') + logTwoDigits(clock.second());
}

// Tries the spellings a label key may have and takes the first that matches: 3 tries "3", "3.0",
// then "3.00", while 2.5 tries "2.50" alone. With no match or no tag, the number itself is shown.
QString logDisplayValue(const LogTag* tag, double value) {
    const bool whole = std::floor(value) == value;
    const QString integer = QString::number(qint64(value));
    const QString twoDecimals = QString::number(value, 'f', 2);
    if (!tag) return whole ? integer : twoDecimals;
    // Built step by step: a list chosen between two braced lists leaves gcc seeing a dangling
    // temporary.
    QStringList candidates;
    if (whole) candidates << integer << QString::number(value, 'f', 1);
    candidates << twoDecimals;
    for (const QString& key : candidates) {
        const auto label = tag->labels.find(key.toStdString());
        if (label != tag->labels.end()) return QString::fromStdString(label->second.text);
    }
    return whole ? integer : twoDecimals;
}

// Integers are tested first because they also count as numbers: 5 gives "5", but 5.0 gives "5.00".
// logRows uses this text as a label key, so a change of format here also changes which labels are
// found.
QString logValueText(const Json& value) {
    return value.is_number_integer() ? QString::number(value.get<qint64>())
           : value.is_number()       ? QString::number(value.get<double>(), 'f', 2)
           : value.is_string()       ? QString::fromStdString(value.get<std::string>())
                                     : QString::fromStdString(value.dump());
}

} // namespace halvoro
