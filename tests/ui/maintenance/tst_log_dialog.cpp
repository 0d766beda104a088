// The item log viewer over a week of a thermostat's readings: it opens on the chart, the toggle
// shows the list newest first, a second tag is picked, it redraws when the log grows, and the
// pictures of the list and the chart in each language.
#include "../toolkit/DialogWindow.h"
#include "core/model/item/Item.h"
#include "core/model/time/JalaliDate.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianDatePickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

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

TEST(LogDialog, OpensOnTheChartTogglesToTheListAndFollowsTheLog) {
    test::ItemWorld world;
    const auto item = logDialogThermostat(world);
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(item, test::darkColors(), Language::English);
    over.open(log);
    ASSERT_TRUE(log->chart()) << "a charted tag opens on its chart";
    EXPECT_TRUE(log->viewToggle()->isVisibleTo(log));
    ASSERT_TRUE(log->tagChooser()) << "two tags offer a choice";
    log->viewToggle()->click();
    ASSERT_TRUE(log->list());
    ASSERT_EQ(log->list()->count(), 7 * 24);
    EXPECT_TRUE(log->list()->item(0)->text().contains(QStringLiteral(": 21")))
        << log->list()->item(0)->text().toStdString();
    Q_EMIT log->tagChooser()->activated(1);
    ASSERT_TRUE(log->list()) << "picking a tag keeps the list";
    EXPECT_TRUE(log->list()->item(0)->text().contains(QStringLiteral("40.50")));
    item->logs.add(Json{{"t", QDateTime::currentSecsSinceEpoch() + 1}, {"hum", 77}});
    item->updateViews();
    ASSERT_TRUE(log->list());
    EXPECT_EQ(log->list()->count(), 7 * 24 + 1);
    EXPECT_TRUE(log->list()->item(0)->text().contains(QStringLiteral(": 77")));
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
    PersianDatePickerDialog* picker = nullptr;
    test::waitUntil([&] {
        // The form has no meta-object of its own: found by its class.
        for (QWidget* child : window.findChildren<QWidget*>())
            if (auto* found = dynamic_cast<PersianDatePickerDialog*>(child);
                found && found->isVisible())
                picker = found;
        return picker != nullptr;
    });
    return picker;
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
    EXPECT_TRUE(log->list()->item(0)->text().contains(QStringLiteral(": 5")));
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
void shootLogDialog(const char* name, bool list) {
    test::ItemWorld world;
    const auto item = logDialogThermostat(world);
    test::ScreenshotGallery::shootDialog(
        name, {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            auto* log = new LogDialog(item, test::darkColors(), texts.language());
            if (list) log->viewToggle()->click();
            DialogRoute::open(window, log);
        },
        [list](QWidget* shown, const AppLocalizations&) {
            auto* log = qobject_cast<LogDialog*>(shown);
            ASSERT_TRUE(log);
            if (list) {
                ASSERT_TRUE(log->list());
                EXPECT_EQ(log->list()->count(), 7 * 24);
            } else {
                ASSERT_TRUE(log->chart());
                EXPECT_GT(log->chart()->width(), 600);
            }
        });
}

TEST(LogDialogScreens, AWeekOfReadingsAsAChart) {
    shootLogDialog("log-dialog-chart", false);
}

TEST(LogDialogScreens, AWeekOfReadingsAsAList) {
    shootLogDialog("log-dialog-list", true);
}

} // namespace
} // namespace halvoro
