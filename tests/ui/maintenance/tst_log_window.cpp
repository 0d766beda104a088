// The log viewer's arithmetic: the days it shows, the UTC clock of an entry, the step chart's
// hold points, the value axis, the labels of the tooltip and of the list's rows and the thinning
// of a year of points.
#include "core/model/item/ItemLog.h"
#include "ui/maintenance/LogList.h"
#include "ui/maintenance/LogWindow.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Builds the tag the tests share: its key "val" names the entry field that is read, and "Level" is
// the title a list row falls back on. `lineChart` false makes the chart hold values as steps;
// `min` and `max` matter to the axis tests.
LogTag logWindowTag(bool lineChart, double min = 0, double max = 100) {
    LogTag tag;
    tag.title = "Level";
    tag.key = "val";
    tag.lineChart = lineChart;
    tag.min = min;
    tag.max = max;
    return tag;
}

// The window runs over whole local days, whatever the time of `now`: from 18 December 07:30 it
// reaches back to 11 December 00:00 and on to 18 December 23:59:59, so eight calendar dates are
// touched.
TEST(LogWindow, DefaultWindowStartsAtLocalMidnightSevenDaysAgo) {
    const QDateTime now(QDate(2026, 12, 18), QTime(7, 30));
    const LogWindow window = LogWindow::lastWeek(now);
    const qint64 midnight = QDateTime(QDate(2026, 12, 11), QTime(0, 0)).toSecsSinceEpoch();
    const qint64 lastSecond = QDateTime(QDate(2026, 12, 18), QTime(23, 59, 59)).toSecsSinceEpoch();
    struct Case {
        qint64 t;
        bool shown;
    };
    // Each bound is probed with the second just outside it, which pins both ends as inclusive.
    for (const Case& c : {Case{midnight, true}, Case{midnight - 1, false}, Case{lastSecond, true},
                          Case{lastSecond + 1, false}}) {
        EXPECT_EQ(window.holds(c.t), c.shown) << c.t;
    }
}

// An entry needs both "t" and the tag's key to be kept. The stamps ending in 100 and 200 go in
// oldest first and come out reversed, so the order comes from the stamp and not from insertion.
TEST(LogWindow, EntriesWithoutStampOrKeyAreDroppedAndTheRestRunNewestFirst) {
    ItemLog log;
    log.add(Json{{"t", 1'700'000'100}, {"val", 2}});
    log.add(Json{{"val", 9}});
    log.add(Json{{"t", 1'700'000'300}, {"other", 1}});
    log.add(Json{{"t", 1'700'000'200}, {"val", 3}});
    const LogTag tag = logWindowTag(true);
    // Wide enough to hold all the stamps used here, which fall in November 2023, so an entry can
    // only drop out for a missing field.
    const LogWindow all{.start = QDateTime(QDate(2023, 1, 1), QTime(0, 0)),
                        .end = QDateTime(QDate(2024, 1, 1), QTime(0, 0))};
    const std::vector<const Json*> shown = logEntriesIn(log, &tag, all);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ((*shown[0])["val"], 3);
    EXPECT_EQ((*shown[1])["val"], 2);
    // Without a tag there is no key to look for, so the result is empty.
    EXPECT_TRUE(logEntriesIn(log, nullptr, all).empty());
}

TEST(LogWindow, ClockFieldsAreTheUtcOnesOnTheJalaliCalendar) {
    // Tehran is ahead of UTC, so a clock read in local time would already show the next day,
    // 01:43:20. TZ is process-wide and other tests build local times, hence the unset afterwards.
    qputenv("TZ", "Asia/Tehran");
    EXPECT_EQ(logTimeText(1'700'000'000), QStringLiteral("1402/08/23 22:13:20"));
    qunsetenv("TZ");
}

// A state stays in force until the next entry, so an extra point repeats the old value 1 ms before
// the change. Here 1 at 36,000 s is repeated at 43,199,999 ms, then 0 follows at 43,200,000 ms;
// the last entry gets no hold point, so two entries give three points.
TEST(LogWindow, StateTagHoldsEachValueUntilAMillisecondBeforeTheNext) {
    const Json at10{{"t", 36'000}, {"val", 1}};
    const Json at12{{"t", 43'200}, {"val", 0}};
    const std::vector<LogPoint> steps = logChartPoints({&at12, &at10}, logWindowTag(false));
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].ms, 36'000'000);
    EXPECT_EQ(steps[0].y, 1);
    EXPECT_EQ(steps[1].ms, 43'199'999);
    EXPECT_EQ(steps[1].y, 1);
    EXPECT_EQ(steps[2].ms, 43'200'000);
    EXPECT_EQ(steps[2].y, 0);
    // A line chart tag joins its entries directly, so no hold points are added.
    EXPECT_EQ(logChartPoints({&at12, &at10}, logWindowTag(true)).size(), 2u);
    // A value that is not a number is still plotted, at 0.
    const Json text{{"t", 1}, {"val", "on"}};
    EXPECT_EQ(logChartPoints({&text}, logWindowTag(true))[0].y, 0);
}

// Newest first, oldest first or mixed, the points run oldest first.
TEST(LogWindow, ChartPointsRunOldestFirstWhateverTheOrderGiven) {
    const Json at10{{"t", 36'000}, {"val", 10}};
    const Json at11{{"t", 39'600}, {"val", 11}};
    const Json at12{{"t", 43'200}, {"val", 12}};
    const std::vector<std::vector<const Json*>> orders = {
        {&at12, &at11, &at10}, {&at10, &at11, &at12}, {&at11, &at12, &at10}, {&at12, &at10, &at11}};
    for (const auto& order : orders) {
        std::vector<double> values;
        for (const LogPoint& point : logChartPoints(order, logWindowTag(true)))
            values.push_back(point.y);
        EXPECT_EQ(values, (std::vector<double>{10, 11, 12}));
    }
}

// The margin is a tenth of the span: 5..15 becomes 4..16. Equal values have no span, so a tenth of
// the value serves (20 gives 18..22), and all zeros still get a top of 0.1. With a tag minimum of
// 0 the lower end stops at 0, while a minimum of -10 lets -2..8 widen to -3..9.
TEST(LogWindow, AxisRangeWidensByATenthAndStaysAtZeroForAPositiveTag) {
    struct Case {
        std::vector<double> values;
        double tagMin;
        double min;
        double max;
    };
    // With no points the tag's own range is used unwidened, and with no tag either the top is 100.
    const LogTag noData = logWindowTag(true, 3, 30);
    EXPECT_EQ(logAxisRange({}, &noData).min, 3);
    EXPECT_EQ(logAxisRange({}, &noData).max, 30);
    EXPECT_EQ(logAxisRange({}, nullptr).max, 100);
    for (const Case& c :
         {Case{{20, 20}, 0, 18, 22}, Case{{0, 0}, 0, 0, 0.1}, Case{{5, 15}, 0, 4, 16},
          Case{{-2, 8}, 0, 0, 9}, Case{{-2, 8}, -10, -3, 9}}) {
        std::vector<LogPoint> points;
        for (double y : c.values)
            points.push_back({0, y});
        const LogTag tag = logWindowTag(true, c.tagMin);
        const LogAxisRange range = logAxisRange(points, &tag);
        EXPECT_DOUBLE_EQ(range.min, c.min) << c.values.front() << ".." << c.values.back();
        EXPECT_DOUBLE_EQ(range.max, c.max) << c.values.front() << ".." << c.values.back();
    }
}

// The number is tried in more than one written form, so 1 finds "1.0" and 2.5 finds "2.50". With
// no match or no tag the number itself is shown, rounded to two decimals where it has a fraction.
TEST(LogWindow, LabelsAreFoundByTheValuesTextForms) {
    LogTag tag = logWindowTag(true);
    tag.labels["1.0"] = LogLabel{.text = "On", .color = {}};
    tag.labels["2.50"] = LogLabel{.text = "Half", .color = {}};
    EXPECT_EQ(logDisplayValue(&tag, 1), QStringLiteral("On"));
    EXPECT_EQ(logDisplayValue(&tag, 2.5), QStringLiteral("Half"));
    EXPECT_EQ(logDisplayValue(&tag, 3), QStringLiteral("3"));
    EXPECT_EQ(logDisplayValue(nullptr, 3.456), QStringLiteral("3.46"));
}

// The list finds a label by the value's own text: 1 as "1", the fractional 1.0 as "1.00".
TEST(LogWindow, TheListsLabelIsFoundByTheStoredValuesText) {
    LogTag tag = logWindowTag(true);
    tag.color = Color::opaque(0, 0, 255);
    tag.labels["1"] = LogLabel{.text = "One", .color = Color::opaque(0, 200, 0)};
    tag.labels["1.00"] = LogLabel{.text = "One point oh", .color = Color::opaque(200, 0, 0)};
    struct Case {
        Json value;
        QString label;
        QColor colour;
    };
    // The JSON type decides the text: integer 1 and floating 1.0 reach different labels. Where no
    // label matches, the value's text stands in and the tag's own colour is used.
    for (const Case& c : {Case{Json(1), "One", QColor(0, 200, 0)},
                          Case{Json(1.0), "One point oh", QColor(200, 0, 0)},
                          Case{Json(2.5), "2.50", QColor(0, 0, 255)},
                          Case{Json("open"), "open", QColor(0, 0, 255)}}) {
        const Json entry{{"t", 5}, {"val", c.value}};
        const std::vector<LogRow> rows = logRows({&entry}, tag);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].label, c.label) << c.value.dump();
        EXPECT_EQ(rows[0].color, c.colour) << c.value.dump();
        EXPECT_EQ(rows[0].title, QStringLiteral("Level"));
    }
    tag.labels.clear();
    tag.labels["1.0"] = LogLabel{.text = "On", .color = {}};
    const Json one{{"t", 5}, {"val", 1}};
    EXPECT_EQ(logRows({&one}, tag)[0].label, QStringLiteral("1")) << "1.0 labels the tooltip only";
    // An entry's own "value" text replaces the tag's title in the row, but an empty one counts as
    // absent.
    const Json titled{{"t", 5}, {"val", 1}, {"value", "Opened by Sara"}};
    const Json blank{{"t", 5}, {"val", 1}, {"value", ""}};
    EXPECT_EQ(logRows({&titled}, tag)[0].title, QStringLiteral("Opened by Sara"));
    EXPECT_EQ(logRows({&blank}, tag)[0].title, QStringLiteral("Level"));
}

TEST(LogWindow, ThinningKeepsEachColumnsEndsAndExtremes) {
    std::vector<LogPoint> points;
    // The points lie 315,360 ms apart, which spreads 100,000 of them over 365 days. The index is
    // widened to qint64 first because the product would overflow a 32-bit int after some 6,800
    // points.
    for (int i = 0; i < 100'000; ++i)
        points.push_back({qint64(i) * 315'360, double(i % 97)});
    const std::vector<LogPoint> thin = thinLogPoints(points, 800);
    // A column keeps at most four points: its first, last, lowest and highest.
    EXPECT_LE(thin.size(), 800u * 4);
    EXPECT_EQ(thin.front().ms, points.front().ms);
    EXPECT_EQ(thin.back().ms, points.back().ms);
    EXPECT_TRUE(std::is_sorted(thin.begin(), thin.end(),
                               [](const LogPoint& a, const LogPoint& b) { return a.ms < b.ms; }));
    // The values cycle through 0 to 96, so losing either extreme in thinning would show here.
    const auto [low, high] = std::minmax_element(
        thin.begin(), thin.end(), [](const LogPoint& a, const LogPoint& b) { return a.y < b.y; });
    EXPECT_EQ(low->y, 0);
    EXPECT_EQ(high->y, 96);
    // A width of 0 leaves no columns to sort points into, so none are dropped.
    EXPECT_EQ(thinLogPoints(points, 0).size(), points.size());
}

} // namespace
} // namespace halvoro
