/*
 * Picks a date on wheels for the day, the month and, if the range spans several, the year of the
 * Persian calendar. Everything passes through showDate(), which holds the date within first_ and
 * last_, stores it in date_ and builds the wheels anew. A turned wheel works out its new date and
 * queues another showDate(). The Ok button passes date_ on.
 */
#include "ui/toolkit/pickers/PersianDatePickerDialog.h"

#include "core/model/scenario/program/Repeat.h"
#include "core/model/time/JalaliDate.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/LabelRoller.h"
#include "ui/toolkit/pickers/NumberWheel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

// The days of a Persian month: 31 in the first six, 30 in the next five, 29 or 30 in the last.
int persianMonthDays(int year, int month) {
    if (month <= 6) return 31;
    if (month <= 11) return 30;
    // Day 30 of month 12 exists only if it converts to a valid date, so the leap-year rule stays
    // with JalaliDate.
    return JalaliDate{year, 12, 30}.toDate().isValid() ? 30 : 29;
}

} // namespace

// A last day before the first is raised to the first, because std::clamp() in showDate() needs its
// bounds in order.
PersianDatePickerDialog::PersianDatePickerDialog(QDate initial, QDate first, QDate last,
                                                 std::function<void(QDate)> onPicked,
                                                 Language language)
    : first_(first), last_(std::max(first, last)), onPicked_(std::move(onPicked)),
      language_(language), year_(new QLabel), wheels_(new QWidget), ok_(new QPushButton) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 10);
    year_->setAlignment(Qt::AlignCenter);
    column->addWidget(year_);
    column->addWidget(wheels_, 1);
    // The layout installs itself on wheels_, and showDate() fetches it from there.
    new QHBoxLayout(wheels_);
    ok_->setText(uiText(AppLocalizations(language).pickerOk()));
    // The button is not part of the column: its bar stays hidden until leftBar() shows it and
    // hands it to the caller.
    okBar_ = withTrailingGap(ok_);
    okBar_->hide();
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Date and callback are copied before closing, so the call after it reads no member.
        const QDate picked = date_;
        const auto handOn = onPicked_;
        closeDialog();
        if (handOn) handOn(picked);
    });
    showDate(initial);
}

QString PersianDatePickerDialog::title() const {
    return textIn(language_, "انتخاب تاریخ", "Select date", "اختر التاريخ");
}

QSizeF PersianDatePickerDialog::dialogSize(const QSizeF& window) const {
    return {std::min(0.5 * window.width(), 400.0), std::min(0.8 * window.height(), 300.0)};
}

QList<QWidget*> PersianDatePickerDialog::leftBar() {
    okBar_->show();
    return {okBar_};
}

void PersianDatePickerDialog::setDate(QDate date) {
    showDate(date);
}

void PersianDatePickerDialog::showDate(QDate date) {
    // An invalid date counts as the first day of the range.
    date_ = std::clamp(date.isValid() ? date : first_, first_, last_);
    const auto jalali = JalaliDate::fromDate(date_);
    if (!jalali) return;
    year_->setText(QString::number(jalali->year));
    auto* row = static_cast<QHBoxLayout*>(wheels_->layout());
    // Empties the row, stretches included. takeAt() gives up ownership of the layout item, so it
    // is deleted here, while its widget waits for the event loop.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << uiText(persianMonthName(month));
    const int year = jalali->year;
    // A turn is taken once the wheel has come to rest: the wheels are made anew for the date.
    const auto moveTo = [this](int toYear, int month, int day) {
        // A day the target month lacks becomes its last: going from month 6 to month 7 turns day
        // 31 into 30.
        const int days = persianMonthDays(toYear, month);
        const QDate picked = JalaliDate{toYear, month, std::min(day, days)}.toDate();
        // Queued because showDate() discards the very wheel whose callback is running. With the
        // dialog as context, the call is dropped if the dialog is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, picked] { showDate(picked); }, Qt::QueuedConnection);
    };
    auto* day = new NumberWheel({.min = 1,
                                 .max = persianMonthDays(year, jalali->month),
                                 .value = jalali->day,
                                 .onChanged = [moveTo, year, month = jalali->month](int value) {
                                     moveTo(year, month, value);
                                 }});
    // Labels count from 0 and months from 1, hence the -1 here and the +1 in the callback.
    auto* month = new LabelRoller({.labels = months,
                                   .index = jalali->month - 1,
                                   .onChanged = [moveTo, year, dayOf = jalali->day](int index) {
                                       moveTo(year, index + 1, dayOf);
                                   }});
    row->addStretch(1);
    row->addWidget(day);
    row->addWidget(month);
    // A range over more than one year offers its years too.
    const int firstYear = JalaliDate::fromDate(first_).value_or(*jalali).year;
    // A bound without a Persian date falls back on the year being shown.
    const int lastYear = JalaliDate::fromDate(last_).value_or(*jalali).year;
    if (firstYear != lastYear) {
        auto* years =
            new NumberWheel({.min = firstYear,
                             .max = lastYear,
                             .value = year,
                             .onChanged = [moveTo, monthOf = jalali->month, dayOf = jalali->day](
                                              int value) { moveTo(value, monthOf, dayOf); }});
        years->setObjectName(QStringLiteral("yearWheel"));
        row->addWidget(years);
    }
    row->addStretch(1);
}

} // namespace halvoro
