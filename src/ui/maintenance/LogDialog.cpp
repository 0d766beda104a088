/*
 * Shows an item's log for one tag and one span of days, as a list or a chart. The state is the
 * item, the tag's index, the window and the list-or-chart choice; every control changes one of
 * these and calls redraw(), which throws the content away and builds it anew. The constructor asks
 * LogManager for the item's log, and the item's changed signal leads through refresh() to another
 * redraw. The pickers answer through callbacks that hold the dialog weakly, so it may close before
 * them.
 */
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
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

QString logDialogTitle(const std::shared_ptr<Item>& item, Language language) {
    return textIn(language, "گزارش ", "Report ", "تقرير ") +
           (item ? QString::fromStdString(item->name()) : QString());
}

BaseDialogStructure::Options logDialogFrame(const std::shared_ptr<Item>& item, Language language,
                                            QToolButton* toggle) {
    BaseDialogStructure::Options options;
    options.title = logDialogTitle(item, language);
    // The frame is given the toggle while the dialog's base is still being built; the constructor
    // then finds it again in the header by its object name, so the two names must match.
    options.rightBar = {toggle};
    return options;
}

// The first day the start of the span can be moved to: 1400/01/01.
QDate firstLogDay() {
    return JalaliDate{1400, 1, 1}.toDate();
}

QToolButton* logViewToggle() {
    auto* toggle = new QToolButton;
    toggle->setObjectName(QStringLiteral("logViewToggle"));
    toggle->setAutoRaise(true);
    toggle->setIconSize(QSize(26, 26));
    return toggle;
}

QLabel* logCardLabel(const QString& text, const ThemeColors& theme) {
    auto* label = new QLabel(text);
    label->setAlignment(lineStart(*label));
    label->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(cssColor(theme.textColor)));
    return label;
}

// A wide button of the dialog's cards.
template <typename Button> Button* logWideButton(Button* button, const char* name) {
    // Being a template, it hands back the button's own type, so the result can be stored without a
    // cast.
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

LogDialog::LogDialog(const std::shared_ptr<Item>& item, const ThemeColors& theme,
                     const Language& language)
    : BaseDialogStructure(new QWidget, logDialogFrame(item, language, logViewToggle()), theme),
      item_(item), theme_(theme), language_(language),
      window_(LogWindow::lastWeek(QDateTime::currentDateTime())),
      toggle_(header()->findChild<QToolButton*>(QStringLiteral("logViewToggle"))) {
    new QVBoxLayout(content());
    content()->layout()->setContentsMargins(8, 0, 8, 8);
    // The first tag is chosen at the start, and the list shows first only if that tag has no
    // chart.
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
        // Connected before the log is asked for, so that no change is missed. The redraw() below
        // shows whatever the item already holds.
        connect(item_.get(), &Item::changed, this, &LogDialog::refresh);
        if (Building* building = item_->getBuilding()) LogManager(*building).getItemLog(item_->id);
    }
    redraw();
}

void LogDialog::refresh() {
    // The building may by now hold another object under the same id; the dialog moves over to that
    // one. If none is found, it keeps the item it has.
    if (Building* building = item_ ? item_->getBuilding() : nullptr)
        for (const auto& each : building->items())
            if (each && each->id == item_->id) {
                follow(each);
                break;
            }
    redraw();
}

void LogDialog::follow(const std::shared_ptr<Item>& item) {
    if (item == item_) return;
    // Both items must be non-null here, which refresh() sees to. Without the disconnect, the old
    // object could go on causing redraws for as long as it lives.
    disconnect(item_.get(), &Item::changed, this, &LogDialog::refresh);
    item_ = item;
    connect(item_.get(), &Item::changed, this, &LogDialog::refresh);
}

void LogDialog::setWindow(const LogWindow& window) {
    // The window is taken as given; it is the ranges offered in pickDay() that keep its start from
    // passing its end.
    window_ = window;
    redraw();
}

const LogTag* LogDialog::selectedTag() const {
    // The index outlives changes of the tags, so it is checked on each call: index 2 with only two
    // tags left gives null. The pointer leads into `logTags_` and holds only until the next redraw
    // replaces them.
    return tagIndex_ >= 0 && std::size_t(tagIndex_) < logTags_.size()
               ? &logTags_[std::size_t(tagIndex_)]
               : nullptr;
}

void LogDialog::redraw() {
    QLayout* column = content()->layout();
    while (QLayoutItem* child = column->takeAt(0)) {
        // Hidden at once: until the loop deletes it, a shown leftover would still be painted
        // under its successor. Not deleted here: a redraw may run from a signal of what it
        // replaces.
        if (QWidget* widget = child->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() gives up the layout item to the caller; deleting it leaves its widget alone.
        delete child;
    }
    // The old widgets are on their way out, so the pointers are cleared first, and those not built
    // again this time stay null.
    list_ = nullptr;
    chart_ = nullptr;
    tags_ = nullptr;
    from_ = nullptr;
    to_ = nullptr;
    // Must come before selectedTag(), which points into this copy.
    logTags_ = item_ ? item_->logTags() : std::vector<LogTag>();
    const LogTag* tag = selectedTag();
    if (toggle_) {
        toggle_->setVisible(tag && tag->chartable);
        toggle_->setIcon(
            symbolIcon(showList_ ? Symbol::ShowChart : Symbol::ViewList, theme_.textColor, 26));
        toggle_->setToolTip(
            showList_ ? textIn(language_, "نمایش نمودار", "Show chart", "عرض الرسم البياني")
                      : textIn(language_, "نمایش لیست", "Show list", "عرض القائمة"));
    }
    // With a single tag there is nothing to choose, so its card is left out.
    if (logTags_.size() > 1) column->addWidget(tagCard());
    column->addWidget(timeCard());
    // These are pointers to the entries, not copies, and the vector lasts for this redraw only.
    const std::vector<const Json*> entries =
        item_ ? logEntriesIn(item_->logs, tag, window_) : std::vector<const Json*>();
    const QString none = tag ? textIn(language_, "دادهای برای نمایش وجود ندارد",
                                      "There is no data to show", "لا توجد بيانات للعرض")
                             : textIn(language_, "نوع گزارش انتخاب نشده است",
                                      "No report type selected", "لم يُختر نوع التقرير");
    // The list when asked for, else the chart: a list-only tag picked while the chart shows
    // is charted too, and loses the toggle until a tag with a chart is picked again.
    if (tag && !entries.empty() && showList_) {
        list_ = new LogListView(logRows(entries, *tag), theme_);
        column->addWidget(list_);
    } else if (tag && !entries.empty()) {
        chart_ =
            new LogChartView(logChartPoints(entries, *tag), *tag, kChartColumns, theme_.textColor);
        column->addWidget(chart_);
    } else {
        auto* empty = emptyListHint(none, theme_);
        column->addWidget(empty);
        // The hint takes all the height left over. The cast relies on the constructor having given
        // the content a QVBoxLayout.
        static_cast<QVBoxLayout*>(column)->setStretchFactor(empty, 1);
    }
}

QWidget* LogDialog::tagCard() {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("logTagCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 6, 0, 0);
    column->addWidget(logCardLabel(
        textIn(language_, "انتخاب نوع گزارش", "Select report type", "اختر نوع التقرير"), theme_));
    const LogTag* tag = selectedTag();
    tags_ = logWideButton(new QPushButton(tag ? QString::fromStdString(tag->title) : QString()),
                          "logTag");
    connect(tags_, &QPushButton::clicked, this, &LogDialog::pickTag);
    column->addWidget(tags_);
    return card;
}

void LogDialog::pickTag() {
    std::vector<std::size_t> indices(logTags_.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    // By position among the tags of this redraw: their titles need not differ.
    QPointer<LogDialog> self(this);
    // The picker names its rows from this copy, so a refresh while it is open cannot pull the
    // titles from under it. The index picked is applied to the tags of that later moment, where
    // selectedTag() checks it.
    const std::vector<LogTag> tags = logTags_;
    auto* picker = new PickerDialog<std::size_t>(
        textIn(language_, "انتخاب نوع گزارش", "Select report type", "اختر نوع التقرير"), indices,
        [tags](const std::size_t& index) { return QString::fromStdString(tags[index].title); },
        [self](const std::size_t& index) {
            if (!self) return;
            self->tagIndex_ = int(index);
            self->redraw();
        });
    openDialog(this, picker, theme_);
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
    column->addWidget(logCardLabel(QStringLiteral(" زمان"), theme_));
    auto* row = new QHBoxLayout;
    const QIcon calendar = symbolIcon(Symbol::Calendar, theme_.textColor, 20);
    const auto dayButton = [&](const char* prefix, QDate day, bool first) {
        auto* button = logWideButton(new IconTextButton(calendar, dayButtonText(prefix, day)),
                                     first ? "logFrom" : "logTo");
        button->setIconSize(QSize(20, 20));
        // `first` is captured by value because the click comes long after this call has ended,
        // while the outer lambda's references last only until it returns.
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
        // Starts from the window as it is at the time of the pick, so the other end is kept. The
        // start goes to 00:00:00 and the end to 23:59:59, so picking the same day for both covers
        // that whole day.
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
    // With a window from the 3rd to the 10th and today the 12th, the start can be moved up to the
    // 10th, and the end from the 3rd to the 12th.
    openDialog(this, picker, theme_);
}

} // namespace halvoro
