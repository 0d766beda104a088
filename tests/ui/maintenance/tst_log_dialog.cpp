// The item log viewer over a week of a thermostat's readings: it opens on the chart, the toggle
// shows the list newest first, a second tag is picked, it redraws when the log grows, and the
// pictures of the list and the chart in each language.
#include "../toolkit/DialogWindow.h"
#include "core/model/item/Item.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QListWidget>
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
