#include "ui/maintenance/LogDialog.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/program/Repeat.h"
#include "core/model/time/JalaliDate.h"
#include "core/services/LogManager.h"
#include "core/support/JsonRead.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/EmptyListHint.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/PersianDatePickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace halvoro {
namespace {

QString logDialogTitle(const std::shared_ptr<Item>& item, Language language) {
    return textIn(language, "گزارش ", "Report ") +
           (item ? QString::fromStdString(item->name()) : QString());
}

BaseDialogStructure::Options logDialogFrame(const std::shared_ptr<Item>& item, Language language,
                                            QToolButton* toggle) {
    BaseDialogStructure::Options options;
    options.title = logDialogTitle(item, language);
    options.rightBar = {toggle};
    return options;
}

// "M/D\nHH:mm" of the UTC clock of `ms`, on the Jalali calendar.
QString logAxisLabel(qint64 ms) {
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    const JalaliDate day = JalaliDate::fromDate(utc.date()).value_or(JalaliDate{});
    return QStringLiteral("%1/%2\n%3").arg(day.month).arg(day.day).arg(utc.toString("HH:mm"));
}

// The first day the start of the span can be moved to: 1400/01/01.
QDate firstLogDay() {
    return JalaliDate{1400, 1, 1}.toDate();
}

QToolButton* logViewToggle() {
    auto* toggle = new QToolButton;
    toggle->setObjectName(QStringLiteral("logViewToggle"));
    return toggle;
}

} // namespace

QChartView* logChart(const std::vector<LogPoint>& points, const LogTag& tag, int columns,
                     const QColor& textColor) {
    const std::vector<LogPoint> shown = thinLogPoints(points, columns);
    const QColor colour(tag.color.r, tag.color.g, tag.color.b, tag.color.a);
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    auto* line = new QLineSeries;
    QList<QPointF> xy;
    xy.reserve(qsizetype(shown.size()));
    for (const LogPoint& point : shown)
        xy.append(QPointF(double(point.ms), point.y));
    line->replace(xy);
    line->setName(QString::fromStdString(tag.title));
    // Markers only where each point can be told apart.
    line->setPointsVisible(shown.size() == points.size() && shown.size() <= 500);
    QAbstractSeries* series = line;
    if (tag.lineChart) {
        line->setPen(QPen(colour, 2));
    } else {
        auto* area = new QAreaSeries(line);
        // The area does not own its edge.
        line->setParent(area);
        QColor fill = colour;
        fill.setAlphaF(0.3f);
        area->setBrush(fill);
        area->setPen(QPen(colour, 2));
        area->setPointsVisible(line->pointsVisible());
        series = area;
    }
    chart->addSeries(series);
    auto* time = new QCategoryAxis;
    time->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    time->setLabelsAngle(-45);
    time->setLabelsColor(textColor);
    const double first = shown.empty() ? 0 : double(shown.front().ms);
    const double last = shown.empty() ? 1 : double(shown.back().ms);
    time->setRange(first, std::max(last, first + 1));
    constexpr int kTimeLabels = 6;
    for (int i = 0; i <= kTimeLabels; ++i) {
        const double at = first + (last - first) * i / kTimeLabels;
        time->append(logAxisLabel(qint64(at)), at);
    }
    auto* values = new QValueAxis;
    const LogAxisRange range = logAxisRange(points, &tag);
    values->setRange(range.min, range.max);
    values->setTitleText(QString::fromStdString(tag.title));
    values->setTitleBrush(textColor);
    values->setLabelsColor(textColor);
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(time);
    series->attachAxis(values);
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    return view;
}

LogDialog::LogDialog(const std::shared_ptr<Item>& item, const ThemeColors& theme,
                     const Language& language)
    : BaseDialogStructure(new QWidget, logDialogFrame(item, language, logViewToggle()), theme),
      item_(item), theme_(theme), language_(language),
      window_(LogWindow::lastWeek(QDateTime::currentDateTime())),
      toggle_(header()->findChild<QToolButton*>(QStringLiteral("logViewToggle"))) {
    new QVBoxLayout(content());
    content()->layout()->setContentsMargins(8, 0, 8, 8);
    if (item_ && !item_->logTags().empty()) {
        tagIndex_ = 0;
        showList_ = !item_->logTags().front().chartable;
    }
    if (toggle_)
        connect(toggle_, &QToolButton::clicked, this, [this] {
            showList_ = !showList_;
            redraw();
        });
    if (item_) {
        connect(item_.get(), &Item::changed, this, &LogDialog::redraw);
        if (Building* building = item_->getBuilding()) LogManager(*building).getItemLog(item_->id);
    }
    redraw();
}

void LogDialog::setWindow(const LogWindow& window) {
    window_ = window;
    redraw();
}

const LogTag* LogDialog::selectedTag() const {
    return tagIndex_ >= 0 && std::size_t(tagIndex_) < logTags_.size()
               ? &logTags_[std::size_t(tagIndex_)]
               : nullptr;
}

void LogDialog::redraw() {
    QLayout* column = content()->layout();
    while (QLayoutItem* child = column->takeAt(0)) {
        // Hidden at once: until the loop deletes it, a shown leftover would still be painted
        // under its successor. Not deleted here, as the combo box redraws from its own signal.
        if (QWidget* widget = child->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete child;
    }
    list_ = nullptr;
    chart_ = nullptr;
    tags_ = nullptr;
    from_ = nullptr;
    to_ = nullptr;
    logTags_ = item_ ? item_->logTags() : std::vector<LogTag>();
    const LogTag* tag = selectedTag();
    if (toggle_) {
        toggle_->setVisible(tag && tag->chartable);
        toggle_->setText(showList_ ? QStringLiteral("📈") : QStringLiteral("☰"));
        toggle_->setToolTip(showList_ ? textIn(language_, "نمایش نمودار", "Show chart")
                                      : textIn(language_, "نمایش لیست", "Show list"));
    }
    if (logTags_.size() > 1) {
        auto* label = new QLabel(textIn(language_, "انتخاب نوع گزارش", "Select report type"));
        label->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold;").arg(cssColor(theme_.textColor)));
        column->addWidget(label);
        tags_ = new QComboBox;
        for (const LogTag& each : logTags_)
            tags_->addItem(QString::fromStdString(each.title));
        tags_->setCurrentIndex(tagIndex_);
        connect(tags_, &QComboBox::activated, this, [this](int index) {
            tagIndex_ = index;
            redraw();
        });
        column->addWidget(tags_);
    }
    column->addWidget(timeCard());
    const std::vector<const Json*> entries =
        item_ ? logEntriesIn(item_->logs, tag, window_) : std::vector<const Json*>();
    const QString none =
        tag ? textIn(language_, "دادهای برای نمایش وجود ندارد", "There is no data to show")
            : textIn(language_, "نوع گزارش انتخاب نشده است", "No report type selected");
    if (tag && !entries.empty() && (showList_ || !tag->chartable)) {
        column->addWidget(listView(entries, *tag));
    } else if (tag && !entries.empty()) {
        column->addWidget(chartView(logChartPoints(entries, *tag), *tag));
    } else {
        auto* empty = emptyListHint(none, theme_);
        column->addWidget(empty);
        static_cast<QVBoxLayout*>(column)->setStretchFactor(empty, 1);
    }
}

QString LogDialog::dayButtonText(const char* prefix, QDate day) {
    return QString::fromUtf8(prefix) + uiText(persianDayAndMonth(day.dayOfYear(), day));
}

QWidget* LogDialog::timeCard() {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("logTimeCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 6, 0, 6);
    // The span's texts are Persian in every language, as its picker is.
    auto* label = new QLabel(QStringLiteral(" زمان"));
    label->setAlignment(lineStart(*label));
    label->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(cssColor(theme_.textColor)));
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    const QIcon calendar = symbolIcon(Symbol::Calendar, theme_.textColor, 20);
    const auto dayButton = [&](const char* prefix, QDate day, bool first) {
        auto* button = new IconTextButton(calendar, dayButtonText(prefix, day));
        button->setObjectName(first ? QStringLiteral("logFrom") : QStringLiteral("logTo"));
        button->setIconSize(QSize(20, 20));
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QPushButton::clicked, this, [this, first] { pickDay(first); });
        row->addWidget(button, 1);
        return button;
    };
    from_ = dayButton("از ", window_.start.date(), true);
    to_ = dayButton("تا ", window_.end.date(), false);
    column->addLayout(row);
    return card;
}

void LogDialog::pickDay(bool first) {
    const QDate start = window_.start.date();
    const QDate end = window_.end.date();
    const QDate today = QDate::currentDate();
    QPointer<LogDialog> self(this);
    const auto picked = [self, first](QDate day) {
        if (!self) return;
        LogWindow window = self->window_;
        if (first)
            window.start = QDateTime(day, QTime(0, 0));
        else
            window.end = QDateTime(day, QTime(23, 59, 59));
        self->setWindow(window);
    };
    // The start never passes the end, nor the end today; a picker never offers an empty range.
    auto* picker = first ? new PersianDatePickerDialog(start, std::min(firstLogDay(), end), end,
                                                       picked, Language::Persian)
                         : new PersianDatePickerDialog(end, start, std::max(today, start), picked,
                                                       Language::Persian);
    openDialog(this, picker, theme_);
}

QWidget* LogDialog::listView(const std::vector<const Json*>& entries, const LogTag& tag) {
    list_ = new QListWidget;
    list_->setFrameShape(QFrame::NoFrame);
    list_->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; color: %1; font-size: 16px; }"
                       "QListWidget::item { padding: 6px; }")
            .arg(cssColor(theme_.textColor)));
    for (const Json* entry : entries)
        list_->addItem(entryLine(*entry, tag));
    return list_;
}

QWidget* LogDialog::chartView(const std::vector<LogPoint>& points, const LogTag& tag) {
    chart_ = logChart(points, tag, kChartColumns, theme_.textColor);
    return chart_;
}

QString LogDialog::entryLine(const Json& entry, const LogTag& tag) {
    const Json* stamp = json::find(entry, "t");
    const Json* title = json::find(entry, "value");
    const Json* value = json::find(entry, tag.key);
    return (stamp && stamp->is_number() ? logTimeText(stamp->get<qint64>()) : QString()) +
           QStringLiteral("    ") +
           (title && title->is_string() && !title->get<std::string>().empty()
                ? QString::fromStdString(title->get<std::string>())
                : QString::fromStdString(tag.title)) +
           QStringLiteral(": ") + (value ? logListValue(tag, *value) : QString());
}

} // namespace halvoro
