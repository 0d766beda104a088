// The item log viewer over a week of a thermostat's readings: it opens on the chart, the toggle
// shows the cards of the list newest first, a tag is picked through the picker (the chart or the
// list stays, the toggle follows the tag), it redraws when the log grows and follows the item the
// building holds, the chart's tooltip, zoom and pan, and the pictures of the list and the chart
// with a tooltip in each language.
#include "../toolkit/DialogWindow.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/ItemFactory.h"
#include "core/model/time/JalaliDate.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianDatePickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QFontMetrics>
#include <QGestureEvent>
#include <QLineSeries>
#include <QPinchGesture>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// A reading every hour for the last week, the temperature swinging through the day.
std::shared_ptr<Item> logDialogThermostat(test::ItemWorld& world) {
    auto item = world.item<Item>(ItemTypes::thermostat);
    item->logs.clear();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (qint64 hour = 0; hour < 7 * 24; ++hour)
        item->logs.add(Json{{"t", now - hour * 3600},
                            {"temp", 21 + int(hour % 24) / 3},
                            {"hum", 40.5 + double(hour % 12)}});
    return item;
}

// The form of class `Form` showing over `window`, once it shows; null when none does.
template <typename Form> Form* shownLogForm(QWidget& window) {
    Form* shown = nullptr;
    test::waitUntil([&] {
        // The forms have no meta-object of their own: found by their class.
        for (QWidget* child : window.findChildren<QWidget*>())
            if (auto* found = dynamic_cast<Form*>(child); found && found->isVisible())
                shown = found;
        return shown != nullptr;
    });
    return shown;
}

// Picks tag `index` through the tag button's picker, once the picker has gone.
void pickLogTag(LogDialog* log, QWidget& window, std::size_t index,
                Language language = Language::English) {
    ASSERT_TRUE(log->tagButton());
    log->tagButton()->click();
    PickerList* picker = shownLogForm<PickerList>(window);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(),
              textIn(language, "انتخاب نوع گزارش", "Select report type", "اختر نوع التقرير"));
    const QPointer<QWidget> gone(picker);
    picker->entries().at(index)->click();
    ASSERT_TRUE(test::waitUntil([&] { return !gone || !gone->isVisible(); }));
}

TEST(LogDialog, OpensOnTheChartTogglesToTheListAndFollowsTheLog) {
    test::ItemWorld world;
    const auto item = logDialogThermostat(world);
    const std::vector<LogTag> tags = item->logTags();
    ASSERT_EQ(tags.size(), 2u);
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(item, test::darkColors(), Language::English);
    over.open(log);
    ASSERT_TRUE(log->chart()) << "a charted tag opens on its chart";
    EXPECT_TRUE(log->viewToggle()->isVisibleTo(log));
    EXPECT_EQ(log->viewToggle()->toolTip(), QStringLiteral("Show list"));
    ASSERT_TRUE(log->tagButton()) << "two tags offer a choice";
    EXPECT_EQ(log->tagButton()->text(), QString::fromStdString(tags[0].title));
    log->viewToggle()->click();
    ASSERT_TRUE(log->list());
    EXPECT_EQ(log->viewToggle()->toolTip(), QStringLiteral("Show chart"));
    ASSERT_EQ(log->list()->count(), 7 * 24);
    EXPECT_EQ(log->list()->title(0), QString::fromStdString(tags[0].title));
    EXPECT_EQ(log->list()->label(0), QStringLiteral("21"));
    ASSERT_NO_FATAL_FAILURE(pickLogTag(log, over.window, 1));
    ASSERT_TRUE(log->list()) << "picking a tag keeps the list";
    EXPECT_EQ(log->tagButton()->text(), QString::fromStdString(tags[1].title));
    EXPECT_EQ(log->list()->label(0), QStringLiteral("40.50"));
    item->logs.add(Json{{"t", QDateTime::currentSecsSinceEpoch() + 1}, {"hum", 77}});
    item->updateViews();
    ASSERT_TRUE(log->list());
    EXPECT_EQ(log->list()->count(), 7 * 24 + 1);
    EXPECT_EQ(log->list()->label(0), QStringLiteral("77"));
}

// A power meter logs its voltage, charted, and its state, listed only. The view stays what it
// was whichever tag is picked: a listed-only tag is charted while the chart shows, without the
// toggle, which comes back with a tag that has a chart.
TEST(LogDialog, APickedTagKeepsTheViewAndTheToggleFollowsTheTag) {
    test::ItemWorld world;
    const auto power = world.item<Item>(ItemTypes::power);
    ASSERT_TRUE(power);
    const std::vector<LogTag> tags = power->logTags();
    ASSERT_EQ(tags.size(), 2u);
    ASSERT_TRUE(tags[0].chartable);
    ASSERT_FALSE(tags[1].chartable);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    power->logs.clear();
    for (int n = 0; n < 4; ++n)
        power->logs.add(
            Json{{"t", now - 3600 * (4 - n)}, {tags[0].key, 218 + n}, {tags[1].key, 1 + n % 2}});
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(power, test::darkColors(), Language::English);
    over.open(log);
    // The state's chart is its steps: each value held until a millisecond before the next.
    const auto chartedValues = [&log] {
        std::vector<double> values;
        for (const LogPoint& point : log->chart()->points())
            values.push_back(point.y);
        return values;
    };
    struct Step {
        std::size_t pick;
        bool toggle;
        bool list;
        bool toggleShown;
    };
    for (const Step& step :
         {Step{1, false, false, false}, Step{0, false, false, true}, Step{0, true, true, true},
          Step{1, false, true, false}, Step{0, false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "pick " << step.pick << " toggle " << step.toggle);
        if (step.toggle) log->viewToggle()->click();
        ASSERT_NO_FATAL_FAILURE(pickLogTag(log, over.window, step.pick));
        EXPECT_EQ(log->viewToggle()->isVisibleTo(log), step.toggleShown);
        ASSERT_EQ(log->list() != nullptr, step.list);
        ASSERT_EQ(log->chart() != nullptr, !step.list);
        if (!step.list) {
            EXPECT_EQ(chartedValues(), step.pick == 1 ? (std::vector<double>{1, 1, 2, 2, 1, 1, 2})
                                                      : (std::vector<double>{218, 219, 220, 221}));
        }
    }
}

// The list's cards: the entry's "value" text or the tag's title, the label and colour the tag
// gives the value's text (else the text in the tag's colour), newest first.
TEST(LogDialog, TheListsCardsShowTheEntrysTitleTimeAndLabel) {
    test::ItemWorld world;
    const auto power = world.item<Item>(ItemTypes::power);
    const LogTag state = power->logTags().at(1);
    power->logs.clear();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    power->logs.add(Json{{"t", now - 20}, {state.key, 2}});
    power->logs.add(Json{{"t", now - 10}, {state.key, 9}, {"value", "Checked by hand"}});
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(power, test::darkColors(), Language::English);
    over.open(log);
    log->viewToggle()->click();
    ASSERT_NO_FATAL_FAILURE(pickLogTag(log, over.window, 1));
    LogListView* list = log->list();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    const LogLabel& two = state.labels.at("2");
    const QColor tagColour(state.color.r, state.color.g, state.color.b, state.color.a);
    EXPECT_EQ(list->title(0), QStringLiteral("Checked by hand"));
    EXPECT_EQ(list->subtitle(0), logTimeText(now - 10));
    EXPECT_EQ(list->label(0), QStringLiteral("9"));
    EXPECT_EQ(list->color(0), tagColour);
    EXPECT_EQ(list->title(1), QString::fromStdString(state.title));
    EXPECT_EQ(list->label(1), QString::fromStdString(two.text));
    EXPECT_EQ(list->color(1), QColor(two.color.r, two.color.g, two.color.b, two.color.a));
    // Drawn, not made of widgets.
    EXPECT_TRUE(list->viewport()->findChildren<QWidget*>().isEmpty());
}

// A reloaded building holds a new item of the same id: the next update of the item shown takes
// it up, and its updates redraw from then on. An item the building no longer holds stays shown.
TEST(LogDialog, ARefreshFollowsTheBuildingsItemOfTheSameId) {
    test::ItemWorld world;
    const auto item = logDialogThermostat(world);
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(item, test::darkColors(), Language::English);
    over.open(log);
    log->viewToggle()->click();
    ASSERT_EQ(log->list()->count(), 7 * 24);

    const auto reloaded =
        makeTypedItem(ItemTypes::thermostat, static_cast<const ItemRecord&>(*item));
    ASSERT_TRUE(reloaded);
    reloaded->logs.add(Json{{"t", QDateTime::currentSecsSinceEpoch()}, {"temp", 30}});
    std::vector<std::shared_ptr<Item>> items = world.building().items();
    std::replace(items.begin(), items.end(), item, reloaded);
    world.building().setItems(items);
    item->updateViews();
    EXPECT_EQ(log->item(), reloaded);
    ASSERT_TRUE(log->list());
    ASSERT_EQ(log->list()->count(), 1);
    EXPECT_EQ(log->list()->label(0), QStringLiteral("30"));
    reloaded->logs.add(Json{{"t", QDateTime::currentSecsSinceEpoch() + 1}, {"temp", 31}});
    reloaded->updateViews();
    ASSERT_EQ(log->list()->count(), 2);
    EXPECT_EQ(log->list()->label(0), QStringLiteral("31"));
    item->updateViews();
    EXPECT_EQ(log->list()->count(), 2) << "the item left behind no longer redraws it";

    world.building().removeItems([&](const Item& each) { return each.id == item->id; });
    reloaded->logs.add(Json{{"t", QDateTime::currentSecsSinceEpoch() + 2}, {"temp", 32}});
    reloaded->updateViews();
    EXPECT_EQ(log->item(), reloaded) << "kept when the building has none of its id";
    ASSERT_EQ(log->list()->count(), 3);
}

// Without log tags: no toggle, no tag card, and the text that no report type is chosen.
TEST(LogDialog, AnItemWithoutLogTagsSaysNoReportTypeIsSelected) {
    test::ItemWorld world;
    std::shared_ptr<Item> plain;
    for (const auto& each : world.building().items())
        if (each->logTags().empty()) plain = each;
    ASSERT_TRUE(plain);
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(plain, test::darkColors(), Language::Persian);
    over.open(log);
    EXPECT_FALSE(log->viewToggle()->isVisibleTo(log));
    EXPECT_FALSE(log->tagButton());
    EXPECT_FALSE(log->list());
    EXPECT_FALSE(log->chart());
    EXPECT_EQ(test::widgetsShowing(log, QStringLiteral("نوع گزارش انتخاب نشده است")).size(), 1);
}

TEST(LogDialog, AnEntryBeforeTheWindowIsLeftOut) {
    test::ItemWorld world;
    const auto item = logDialogThermostat(world);
    const LogWindow week = LogWindow::lastWeek(QDateTime::currentDateTime());
    item->logs.add(Json{{"t", week.start.toSecsSinceEpoch() - 1}, {"temp", 99}});
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(item, test::darkColors(), Language::English);
    over.open(log);
    log->viewToggle()->click();
    ASSERT_TRUE(log->list());
    EXPECT_EQ(log->list()->count(), 7 * 24);
}

// A redraw replaces the chart at once: the one it replaces is hidden before the loop runs, as a
// shown leftover would still be painted under the new one until it is deleted.
TEST(LogDialog, ARedrawHidesTheChartItReplaces) {
    test::ItemWorld world;
    const auto item = logDialogThermostat(world);
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(item, test::darkColors(), Language::English);
    over.open(log);
    const QPointer<QChartView> before(log->chart());
    ASSERT_TRUE(before);
    // From the loop, as a picked day arrives, so that the loop deletes what the redraw left.
    bool hiddenAtOnce = false;
    QMetaObject::invokeMethod(
        log,
        [&] {
            log->setWindow(LogWindow::lastWeek(QDateTime::currentDateTime().addDays(-1)));
            hiddenAtOnce =
                log->chart() && log->chart() != before.data() && (!before || before->isHidden());
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(test::waitUntil([&] { return !before; })) << "deleted by the loop";
    EXPECT_TRUE(hiddenAtOnce);
}

// The date picker open over `window`, once it shows; null when none does.
PersianDatePickerDialog* openLogDatePicker(QWidget& window) {
    return shownLogForm<PersianDatePickerDialog>(window);
}

TEST(LogDialog, TheTimeButtonsSayTheSpansDaysInPersian) {
    // 14 November 2023 is 23 Aban 1402.
    EXPECT_EQ(LogDialog::dayButtonText("از ", QDate(2023, 11, 14)), QStringLiteral("از 23 آبان"));
    EXPECT_EQ(LogDialog::dayButtonText("تا ", QDate(2024, 3, 20)), QStringLiteral("تا 01 فروردین"));
}

// The start picker runs from 1400/01/01 to the last day, the end picker from the first day to
// today; a picked day moves the span over the entries the item already holds, and a picker
// closed without "Ok" changes nothing.
TEST(LogDialog, ThePickersMoveTheSpanWithinTheirBounds) {
    test::ItemWorld world;
    const auto item = logDialogThermostat(world);
    const QDate today = QDate::currentDate();
    item->logs.add(
        Json{{"t", QDateTime(today.addDays(-20), QTime(12, 0)).toSecsSinceEpoch()}, {"temp", 5}});
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(item, test::darkColors(), Language::English);
    over.open(log);
    log->viewToggle()->click();
    ASSERT_EQ(log->list()->count(), 7 * 24);
    const LogWindow week = log->window();
    EXPECT_EQ(log->fromButton()->text(), LogDialog::dayButtonText("از ", week.start.date()));
    EXPECT_EQ(log->toButton()->text(), LogDialog::dayButtonText("تا ", today));

    // Cancelled: nothing changes.
    log->fromButton()->click();
    PersianDatePickerDialog* picker = openLogDatePicker(over.window);
    ASSERT_TRUE(picker);
    const QPointer<QWidget> cancelled(picker);
    DialogRoute::closeEnclosing(picker);
    ASSERT_TRUE(test::waitUntil([&] { return !cancelled || !cancelled->isVisible(); }));
    EXPECT_EQ(log->window().start, week.start);

    log->fromButton()->click();
    picker = openLogDatePicker(over.window);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->date(), week.start.date());
    picker->setDate(QDate(2000, 1, 1));
    EXPECT_EQ(picker->date(), (JalaliDate{1400, 1, 1}.toDate()));
    picker->setDate(today.addYears(1));
    EXPECT_EQ(picker->date(), today) << "the start cannot pass the end";
    picker->setDate(today.addDays(-30));
    picker->okButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return log->list() && log->list()->count() == 7 * 24 + 1; }));
    EXPECT_EQ(log->window().start, QDateTime(today.addDays(-30), QTime(0, 0)));
    EXPECT_EQ(log->fromButton()->text(), LogDialog::dayButtonText("از ", today.addDays(-30)));

    log->toButton()->click();
    picker = openLogDatePicker(over.window);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->date(), today);
    picker->setDate(QDate(2000, 1, 1));
    EXPECT_EQ(picker->date(), today.addDays(-30)) << "the end cannot come before the start";
    picker->setDate(today.addYears(1));
    EXPECT_EQ(picker->date(), today) << "nor after today";
    picker->setDate(today.addDays(-10));
    picker->okButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return log->list() && log->list()->count() == 1; }));
    EXPECT_EQ(log->window().end, QDateTime(today.addDays(-10), QTime(23, 59, 59)));
    EXPECT_EQ(log->list()->label(0), QStringLiteral("5"));
}

// A span over more than one Persian year offers the years on a wheel of their own.
TEST(LogDialog, TheStartPickerTurnsThroughTheYears) {
    test::ItemWorld world;
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(logDialogThermostat(world), test::darkColors(), Language::English);
    over.open(log);
    log->fromButton()->click();
    PersianDatePickerDialog* picker = openLogDatePicker(over.window);
    ASSERT_TRUE(picker);
    const QDate start = picker->date();
    NumberWheel* years = nullptr;
    for (QWidget* child : picker->findChildren<QWidget*>(QStringLiteral("yearWheel")))
        if (child->isVisible()) years = dynamic_cast<NumberWheel*>(child);
    ASSERT_TRUE(years);
    const int year = JalaliDate::fromDate(start)->year;
    EXPECT_EQ(years->values().front(), 1400);
    EXPECT_EQ(years->values().back(), year);
    years->turn(-1);
    ASSERT_TRUE(
        test::waitUntil([&] { return JalaliDate::fromDate(picker->date())->year == year - 1; }));
    EXPECT_EQ(JalaliDate::fromDate(picker->date())->month, JalaliDate::fromDate(start)->month);
}
// Three temperatures an hour apart, ending an hour ago, in a log viewer showing their chart.
struct LogChartWorld {
    test::ItemWorld world;
    std::shared_ptr<Item> item = world.item<Item>(ItemTypes::thermostat);
    qint64 first = QDateTime::currentSecsSinceEpoch() - 3 * 3600;
    test::DialogOverWindow over{{1280, 800}};
    LogDialog* log = nullptr;

    LogChartWorld() {
        item->logs.clear();
        for (int n = 0; n < 3; ++n)
            item->logs.add(Json{{"t", first + n * 3600}, {"temp", std::vector{20, 25, 22}[n]}});
        log = new LogDialog(item, test::darkColors(), Language::English);
        over.open(log);
    }
    // The chart once it is laid out at its size.
    LogChartView* chart() {
        test::waitUntil([this] {
            return log->chart() && log->chart()->isVisible() &&
                   log->chart()->chart()->plotArea().width() > 400;
        });
        return log->chart();
    }
};

void wheelLogChart(LogChartView* chart, QPointF at, int degrees8) {
    QWheelEvent wheel(at, chart->viewport()->mapToGlobal(at), QPoint(), QPoint(0, degrees8),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart->viewport(), &wheel);
}

// A tap on a point shows its date-time and "<title>: <value>"; a tap away from every point hides
// the tooltip.
TEST(LogChart, ATapShowsThePointsTooltip) {
    LogChartWorld world;
    LogChartView* chart = world.chart();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->points().size(), 3u);
    const QString title = QString::fromStdString(world.item->logTags().front().title);
    EXPECT_TRUE(chart->tooltipLines().isEmpty());
    const QPointF point = chart->positionOf(1);
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {},
                      (point + QPointF(LogChartView::kTapRadius / 2, 0)).toPoint());
    ASSERT_EQ(chart->selected(), std::optional<std::size_t>(1));
    EXPECT_EQ(chart->tooltipLines(),
              (QStringList{logTimeText(world.first + 3600), title + QStringLiteral(": 25")}));
    const QPointF between = (chart->positionOf(1) + chart->positionOf(2)) / 2;
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, (between + QPointF(0, 200)).toPoint());
    EXPECT_FALSE(chart->selected());
    EXPECT_TRUE(chart->tooltipLines().isEmpty());
}

// The tooltip's value: a whole number's label under its integer text, one decimal or two, a
// fractional number's under two decimals, else the number; a hold point shows the second before
// the change it holds to.
TEST(LogChart, TheTooltipSaysTheLabelOfTheValuesTextForms) {
    LogTag tag;
    tag.title = "Door";
    tag.labels["1.0"] = LogLabel{.text = "Open", .color = {}};
    tag.labels["2.50"] = LogLabel{.text = "Ajar", .color = {}};
    struct Case {
        LogPoint point;
        QStringList lines;
    };
    const qint64 at = 1'700'000'000'000;
    for (const Case& c : {Case{{at, 1}, {"1402/08/23 22:13:20", "Door: Open"}},
                          Case{{at, 2.5}, {"1402/08/23 22:13:20", "Door: Ajar"}},
                          Case{{at, 3}, {"1402/08/23 22:13:20", "Door: 3"}},
                          Case{{at, 0.125}, {"1402/08/23 22:13:20", "Door: 0.13"}},
                          Case{{at - 1, 1}, {"1402/08/23 22:13:19", "Door: Open"}}}) {
        EXPECT_EQ(LogChartView::tooltipFor(c.point, tag), c.lines) << c.point.y;
    }
}

// The wheel zooms the time axis around the pointer, dragging pans it with the pointer, the
// selection rectangle (dragging with Shift) zooms to what it spans, a double click shows the
// whole span again and a pinch zooms around its centre; the value axis never moves, and nothing
// leaves the span of the points.
TEST(LogChart, ZoomAndPanMoveTheTimeAxisOnly) {
    LogChartWorld world;
    LogChartView* chart = world.chart();
    ASSERT_TRUE(chart);
    auto* values = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).at(0));
    ASSERT_TRUE(values);
    const std::pair<double, double> valueRange{values->min(), values->max()};
    const auto valuesStay = [&] {
        EXPECT_EQ(std::make_pair(values->min(), values->max()), valueRange);
    };
    const auto whole = chart->timeRange();
    EXPECT_EQ(whole.first, double(world.first * 1000));
    EXPECT_EQ(whole.second, double((world.first + 2 * 3600) * 1000));
    const auto span = [&chart] { return chart->timeRange().second - chart->timeRange().first; };

    const QPointF middle = chart->positionOf(1);
    wheelLogChart(chart, middle, 120);
    EXPECT_NEAR(span(), 0.8 * (whole.second - whole.first), 1);
    EXPECT_NEAR(chart->positionOf(1).x(), middle.x(), 1) << "zoomed around the pointer";
    valuesStay();

    // Dragging: the point under the pointer goes along with it.
    const QPointF before = chart->positionOf(1);
    const QPoint press = before.toPoint() + QPoint(0, 40);
    QTest::mousePress(chart->viewport(), Qt::LeftButton, {}, press);
    QTest::mouseMove(chart->viewport(), press + QPoint(20, 0));
    QTest::mouseMove(chart->viewport(), press + QPoint(60, 0));
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, press + QPoint(60, 0));
    EXPECT_NEAR(chart->positionOf(1).x(), before.x() + 60, 2);
    EXPECT_NEAR(span(), 0.8 * (whole.second - whole.first), 1);
    EXPECT_FALSE(chart->selected()) << "a drag is no tap";
    valuesStay();

    // Panned past the start, the span stops at the first point.
    QTest::mousePress(chart->viewport(), Qt::LeftButton, {}, press);
    QTest::mouseMove(chart->viewport(), press + QPoint(20, 0));
    QTest::mouseMove(chart->viewport(), press + QPoint(2000, 0));
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, press + QPoint(2000, 0));
    const bool startsAtFirst = chart->timeRange().first == whole.first;
    const bool endsAtLast = chart->timeRange().second == whole.second;
    EXPECT_TRUE(startsAtFirst || endsAtLast);
    EXPECT_NEAR(span(), 0.8 * (whole.second - whole.first), 1);

    wheelLogChart(chart, middle, -10 * 120);
    EXPECT_EQ(chart->timeRange(), whole) << "no zoom out past the whole span";

    const QRectF plot = chart->chart()->plotArea();
    const QPoint from = chart->mapFromScene(
        chart->chart()->mapToScene(QPointF(plot.left() + plot.width() / 4, plot.center().y())));
    const QPoint to = from + QPoint(int(plot.width() / 4), 0);
    QTest::mousePress(chart->viewport(), Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(chart->viewport(), from + QPoint(10, 0));
    QTest::mouseMove(chart->viewport(), to);
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, Qt::ShiftModifier, to);
    EXPECT_NEAR(span(), (whole.second - whole.first) / 4, (whole.second - whole.first) / 50);
    EXPECT_GT(chart->timeRange().first, whole.first);
    valuesStay();

    QTest::mouseDClick(chart->viewport(), Qt::LeftButton, {}, middle.toPoint());
    EXPECT_EQ(chart->timeRange(), whole);
    valuesStay();

    // Two fingers spread to twice their distance: half the span, around their centre.
    QPinchGesture pinch;
    pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
    pinch.setScaleFactor(2);
    pinch.setCenterPoint(chart->viewport()->mapToGlobal(middle));
    QGestureEvent gesture({&pinch});
    QApplication::sendEvent(chart->viewport(), &gesture);
    EXPECT_NEAR(span(), (whole.second - whole.first) / 2, 1);
    EXPECT_NEAR(chart->positionOf(1).x(), middle.x(), 1);
    valuesStay();
}

// A measured tag is a line of width 2 in its colour; a state tag a step area filled with its
// colour at 30 % and edged on top by that line alone; either is named after the tag.
TEST(LogChart, TheSeriesIsALineOrAStepAreaEdgedOnTop) {
    const Json at10{{"t", 36'000}, {"val", 1}};
    const Json at12{{"t", 43'200}, {"val", 0}};
    for (const bool line : {true, false}) {
        SCOPED_TRACE(line);
        LogTag tag;
        tag.title = "Valve";
        tag.key = "val";
        tag.lineChart = line;
        tag.color = Color::opaque(30, 140, 230);
        const LogChartView chart(logChartPoints({&at12, &at10}, tag), tag, LogDialog::kChartColumns,
                                 Qt::white);
        QLineSeries* edge = nullptr;
        QAreaSeries* area = nullptr;
        for (QAbstractSeries* series : chart.chart()->series()) {
            if (series->type() == QAbstractSeries::SeriesTypeLine)
                edge = static_cast<QLineSeries*>(series);
            if (series->type() == QAbstractSeries::SeriesTypeArea)
                area = static_cast<QAreaSeries*>(series);
        }
        ASSERT_TRUE(edge);
        EXPECT_EQ(edge->name(), QStringLiteral("Valve"));
        EXPECT_EQ(edge->pen().color(), QColor(30, 140, 230));
        EXPECT_EQ(edge->pen().widthF(), 2);
        EXPECT_EQ(edge->count(), line ? 2 : 3);
        EXPECT_TRUE(edge->pointsVisible());
        ASSERT_EQ(area != nullptr, !line);
        if (area) {
            EXPECT_EQ(area->pen().style(), Qt::NoPen);
            EXPECT_NEAR(area->brush().color().alphaF(), 0.3, 0.01);
            EXPECT_EQ(area->upperSeries()->count(), 3);
        }
    }
}

// The value axis shows no more labels than stand apart at the chart's height.
TEST(LogChart, ValueLabelsThatWouldCollideAreLeftOut) {
    test::ItemWorld world;
    const auto item = logDialogThermostat(world);
    const LogTag tag = item->logTags().front();
    const LogWindow week = LogWindow::lastWeek(QDateTime::currentDateTime());
    const std::vector<LogPoint> points = logChartPoints(logEntriesIn(item->logs, &tag, week), tag);
    for (const int height : {140, 220, 600}) {
        SCOPED_TRACE(height);
        QWidget window;
        auto* chart = new LogChartView(points, tag, LogDialog::kChartColumns, Qt::white, &window);
        window.resize(800, height);
        chart->resize(800, height);
        window.show();
        ASSERT_TRUE(test::waitUntil([&] { return chart->chart()->plotArea().height() > 10; }));
        ASSERT_TRUE(
            test::waitUntil([&] { return chart->chart()->plotArea().height() < height - 40; }));
        const int line =
            QFontMetrics(chart->chart()->axes(Qt::Vertical).at(0)->labelsFont()).height();
        const int ticks = chart->valueTickCount();
        EXPECT_GE(ticks, 2);
        EXPECT_LE(ticks, 5);
        EXPECT_GE(chart->chart()->plotArea().height() / (ticks - 1), line)
            << ticks << " labels in " << chart->chart()->plotArea().height();
        if (height == 600) {
            EXPECT_EQ(ticks, 5);
        }
        if (height == 140) {
            EXPECT_LT(ticks, 5);
        }
    }
}

void shootLogDialog(const char* name, bool list) {
    test::ItemWorld world;
    const auto item = logDialogThermostat(world);
    const QString title = QString::fromStdString(item->logTags().front().title);
    test::ScreenshotGallery::shootDialog(
        name, {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            auto* log = new LogDialog(item, test::darkColors(), texts.language());
            if (list) log->viewToggle()->click();
            DialogRoute::open(window, log);
        },
        [list, title](QWidget* shown, const AppLocalizations& texts) {
            auto* log = qobject_cast<LogDialog*>(shown);
            ASSERT_TRUE(log);
            if (list) {
                EXPECT_EQ(log->viewToggle()->toolTip(), textIn(texts.language(), "نمایش نمودار",
                                                               "Show chart", "عرض الرسم البياني"));
                ASSERT_TRUE(log->list());
                EXPECT_EQ(log->list()->count(), 7 * 24);
                EXPECT_EQ(log->list()->title(0), title);
                return;
            }
            ASSERT_TRUE(log->chart());
            EXPECT_GT(log->chart()->width(), 600);
            // The tooltip of a point in the middle of the week.
            LogChartView* chart = log->chart();
            ASSERT_TRUE(test::waitUntil([&] { return chart->chart()->plotArea().width() > 400; }));
            const std::size_t middle = chart->points().size() / 2;
            QTest::mouseClick(chart->viewport(), Qt::LeftButton, {},
                              chart->positionOf(middle).toPoint());
            ASSERT_EQ(chart->selected(), std::optional<std::size_t>(middle));
            EXPECT_EQ(chart->tooltipLines().value(1),
                      title + QStringLiteral(": ") + QString::number(chart->points()[middle].y));
        });
}

TEST(LogDialogScreens, AWeekOfReadingsAsAChartWithATooltip) {
    shootLogDialog("log-dialog-chart", false);
}

TEST(LogDialogScreens, AWeekOfReadingsAsAListOfCards) {
    shootLogDialog("log-dialog-list", true);
}

// A power meter's states, each card's bar and label in the colour of its label.
TEST(LogDialogScreens, APowerMetersStatesAsLabelledCards) {
    test::ItemWorld world;
    const auto power = world.item<Item>(ItemTypes::power);
    const LogTag state = power->logTags().at(1);
    power->logs.clear();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int n = 0; n < 12; ++n)
        power->logs.add(Json{{"t", now - 1800 * n}, {state.key, n % 7}});
    test::ScreenshotGallery::shootDialog(
        "log-dialog-states", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            auto* log = new LogDialog(power, test::darkColors(), texts.language());
            log->viewToggle()->click();
            DialogRoute::open(window, log);
            pickLogTag(log, *window, 1, texts.language());
        },
        [&state](QWidget* shown, const AppLocalizations&) {
            auto* log = qobject_cast<LogDialog*>(shown);
            ASSERT_TRUE(log);
            ASSERT_TRUE(log->list());
            EXPECT_FALSE(log->viewToggle()->isVisible());
            ASSERT_EQ(log->list()->count(), 12);
            const LogLabel& first = state.labels.at("0");
            EXPECT_EQ(log->list()->label(0), QString::fromStdString(first.text));
            EXPECT_EQ(log->list()->color(0),
                      QColor(first.color.r, first.color.g, first.color.b, first.color.a));
        });
}

} // namespace
} // namespace halvoro
