/*
 * Builds the scrolling list of a tracker's stored reports and rebuilds it when the tracker
 * changes. `redraw` throws the old widgets away, resets `list_` and `shown_`, and has `addPage`
 * make the first page; scrolling near the end calls `addPage` again for older reports. Both read
 * the tracker's own history rather than a copy, and `shown_` counts the entries made since the
 * last `redraw`. The route button hands the places found in that same history to a separate map
 * dialog.
 */
#include "ui/items/tracker/TrackerDataHistoryDialog.h"

#include "core/model/items/tracker/Tracker.h"
#include "core/model/items/tracker/TrackerReport.h"
#include "core/support/JsonRead.h"
#include "ui/items/tracker/ReportEntry.h"
#include "ui/items/tracker/TrackerMarkers.h"
#include "ui/items/tracker/TrackerRouteMapDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/EmptyListHint.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {
constexpr int kBinIcon = 24;

BaseDialogStructure::Options trackerDataHistoryDialogFrame(QWidget* routeButton, QWidget* bin) {
    BaseDialogStructure::Options options;
    options.title = QStringLiteral("تاریخچه دیتا");
    options.rightBar = {routeButton, bin};
    options.portraitSize = QSizeF(400, 1000);
    options.landscapeSize = QSizeF(500, 1000);
    return options;
}

QWidget* makeRouteButton(const QColor& colour) {
    auto* button = new QToolButton;
    const QPixmap icon = routeMapIcon(colour);
    button->setIcon(QIcon(icon));
    button->setIconSize(icon.deviceIndependentSize().toSize());
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(QStringLiteral("مسیر روی نقشه"));
    return button;
}

} // namespace

// The base takes the bar's buttons in its options, and this class keeps pointers to the same two,
// so they are made here and passed on to the private constructor. The bin is made with an empty
// action; its click is connected once the dialog's members are set.
TrackerDataHistoryDialog::TrackerDataHistoryDialog(const std::shared_ptr<Tracker>& tracker,
                                                   TrackerScreens screens)
    : TrackerDataHistoryDialog(
          tracker, screens, new QWidget, makeRouteButton(screens.context.theme.textColor),
          symbolButton(Symbol::DeleteOutline, screens.context.theme.textColor, kBinIcon, {})) {}

TrackerDataHistoryDialog::TrackerDataHistoryDialog(const std::shared_ptr<Tracker>& tracker,
                                                   TrackerScreens screens, QWidget* body,
                                                   QWidget* routeButton,
                                                   QAbstractButton* clearButton)
    : FollowsItems(body, trackerDataHistoryDialogFrame(routeButton, clearButton),
                   screens.context.theme),
      tracker_(tracker), screens_(screens), body_(body), routeButton_(routeButton),
      clearButton_(clearButton) {
    new QVBoxLayout(body_);
    // No confirmation: the history is only this run's.
    connect(clearButton_, &QAbstractButton::clicked, this, [this] {
        // The rebuild is called outright after clearing, so the list changes at once without
        // waiting for word from the tracker.
        tracker_->clearDataHistory();
        redraw();
    });
    // The cast relies on `makeRouteButton` having made a QToolButton; another kind of widget there
    // needs this line changed too.
    connect(static_cast<QToolButton*>(routeButton_), &QToolButton::clicked, this,
            [this] { openRoute(); });
    // The first `redraw` has to be called directly, because `itemChanged` ignores changes while
    // the dialog is not visible, as it is during construction.
    follow(*tracker_);
    redraw();
}

void TrackerDataHistoryDialog::itemChanged() {
    if (isVisible()) redraw();
}

QString TrackerDataHistoryDialog::entryTitle(const Json& report,
                                             const std::optional<QDateTime>& received) {
    // A report without "srl" is titled with a dash, so without a time it reads "srl: -".
    const Json* serial = json::find(report, "srl");
    const QString text =
        serial ? QString::fromStdString(trackerReport::valueText(*serial)) : QStringLiteral("-");
    if (!received) return QStringLiteral("srl: ") + text;
    // Gregorian digits in every language.
    return text + QStringLiteral(" · ") +
           QLocale::c().toString(*received, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

void TrackerDataHistoryDialog::redraw() {
    // Counted anew on each rebuild, since one more report can bring the second place that makes a
    // route.
    routeButton_->setVisible(trackerReport::extractRoutePoints(tracker_->dataHistory).size() > 1);
    QLayout* layout = body_->layout();
    // `takeAt` hands over the layout item but not its widget's deletion, so both are deleted.
    // Deleting the scroll area takes its list and entries with it.
    while (QLayoutItem* old = layout->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    // The old list is gone by now; a pointer left behind would dangle in `addPage` and `entries`.
    // Where the history is empty it stays null, which both of them check for.
    list_ = nullptr;
    shown_ = 0;
    if (tracker_->dataHistory.empty()) {
        auto* hint = emptyListHint(QStringLiteral("دیتایی ذخیره نشده"), screens_.context.theme);
        hint->setAlignment(Qt::AlignCenter);
        layout->addWidget(hint);
        return;
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = new QWidget;
    auto* column = new QVBoxLayout(list_);
    // The stretch stays last in the column and takes up spare height, so a few entries sit at the
    // top instead of spreading out.
    column->addStretch(1);
    scroll->setWidget(list_);
    layout->addWidget(scroll);
    // The next entries are made as the list nears its end.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, bar = scroll->verticalScrollBar()](int value) {
                // True within one page step of the bottom: with a maximum of 1000 and a page step
                // of 300, from 700 on. Adding entries raises the maximum, so the next page waits
                // for further scrolling.
                if (value >= bar->maximum() - bar->pageStep()) addPage();
            });
    addPage();
}

void TrackerDataHistoryDialog::addPage() {
    const auto& reports = tracker_->dataHistory;
    // Harmless to call at any time: it does nothing without a list or once every report has its
    // entry.
    if (!list_ || shown_ >= reports.size()) return;
    auto* column = static_cast<QVBoxLayout*>(list_->layout());
    // The last page may be short. With 65 reports the pages end at 30, 60 and 65, covering indexes
    // 64 to 35, 34 to 5 and 4 to 0.
    const std::size_t end = std::min(reports.size(), shown_ + kEntriesPerPage);
    for (; shown_ < end; ++shown_) {
        // Newest first.
        const std::size_t index = reports.size() - shown_ - 1;
        // Times are matched to reports by index. A report whose index lies past the end of the
        // times gets none, and so the shorter title.
        const auto received = index < tracker_->dataHistoryTimes.size()
                                  ? std::optional(tracker_->dataHistoryTimes[index])
                                  : std::nullopt;
        // Inserted just before the closing stretch, which puts each older report below the newer
        // ones.
        column->insertWidget(
            column->count() - 1,
            new ReportEntry(entryTitle(reports[index], received),
                            QString::fromStdString(trackerReport::indentedText(reports[index])),
                            screens_.context.theme));
    }
}

QList<ReportEntry*> TrackerDataHistoryDialog::entries() const {
    return list_ ? list_->findChildren<ReportEntry*>(Qt::FindDirectChildrenOnly)
                 : QList<ReportEntry*>{};
}

void TrackerDataHistoryDialog::openRoute() {
    // The points are extracted at the click, so the map shows the route as it stood then.
    DialogRoute::open(
        this, new TrackerRouteMapDialog(trackerReport::extractRoutePoints(tracker_->dataHistory),
                                        screens_));
}

} // namespace halvoro
