/*
 * Lets the user pick a number on two wheels, one for the whole part and one for the tenths. Each
 * wheel rewrites its own part of options_.value, which therefore holds the current choice at any
 * moment. The Ok button closes the dialog and then passes that value to onSelect.
 */
#include "ui/items/thcontrol/THPickerDialog.h"

#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/NumberWheel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace halvoro {
namespace {
constexpr QSizeF kTHPickerDialogSize(300, 400);
}

// Adds the old fraction to the new whole part: 23.4 turned to 30 gives 30.4.
double THPickerDialog::withWhole(double value, int whole) {
    return whole + (value - std::trunc(value));
}

double THPickerDialog::withTenths(double value, int tenths) {
    const double whole = std::trunc(value);
    return value >= 0 ? whole + tenths / 10.0 : whole - tenths / 10.0;
}

THPickerDialog::THPickerDialog(Options options, Language language, QWidget* parent)
    : DialogForm(parent), options_(std::move(options)), language_(language) {
    // Read from the member, because the parameter has already been moved from.
    const double start = options_.value;
    whole_ = new NumberWheel(
        {.min = options_.lower,
         .max = options_.upper,
         .value = int(std::trunc(start)),
         .onChanged = [this](int whole) { options_.value = withWhole(options_.value, whole); }});
    // Rounding matters here: the fraction of 23.4 is stored slightly off 0.4, and plain truncation
    // could show 3 instead of 4.
    tenths_ = new NumberWheel(
        {.min = 0,
         .max = 9,
         .value = int(std::lround(std::abs(start - std::trunc(start)) * 10)),
         .onChanged = [this](int tenths) { options_.value = withTenths(options_.value, tenths); }});
    auto* wheels = new QHBoxLayout;
    wheels->addStretch();
    wheels->addWidget(whole_);
    wheels->addWidget(new QLabel(QStringLiteral(".")));
    wheels->addWidget(tenths_);
    wheels->addWidget(new QLabel(options_.humidity ? QStringLiteral("%") : QStringLiteral("°C")));
    wheels->addStretch();
    // Fixed left to right, so the whole part stays before the point in a right-to-left language
    // too.
    auto* row = new QWidget;
    row->setLayoutDirection(Qt::LeftToRight);
    row->setLayout(wheels);
    ok_ = new QPushButton(textIn(language_, "تایید", "Ok", "نعم"));
    ok_->setFixedWidth(100);
    // The callback and the value are copied out first, so nothing of the dialog is read after
    // closeDialog(). onSelect may be empty.
    connect(ok_, &QPushButton::clicked, this, [this] {
        const auto onSelect = options_.onSelect;
        const double chosen = options_.value;
        closeDialog();
        if (onSelect) onSelect(chosen);
    });
    auto* column = new QVBoxLayout(this);
    column->addWidget(row, 1);
    column->addWidget(ok_, 0, Qt::AlignHCenter);
}

QString THPickerDialog::title() const {
    return (options_.humidity
                ? textIn(language_, "رطوبت مطلوب", "desired humidity", "desired humidity")
                : textIn(language_, "دمای مطلوب", "desired temperature", "desired temperature")) +
           QLatin1Char(' ');
}

QSizeF THPickerDialog::dialogSize(const QSizeF&) const {
    return kTHPickerDialogSize;
}

} // namespace halvoro
