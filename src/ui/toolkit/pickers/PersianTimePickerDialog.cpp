/*
 * Builds a row of labels and a matching row of number wheels from one table of units, and ties
 * each wheel to a field of a `Time` object shared with the caller. When a wheel reports a change,
 * its value goes straight into that object, so the object is already up to date before the button
 * is pressed. A unit that is left out gets no wheel and keeps the value it came with. The button
 * closes the dialog first and then passes the object on.
 */
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"

#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/NumberWheel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

namespace {

struct UnitSpec {
    PersianTimePickerDialog::Unit unit;
    bool enabled;
    // A pointer to member lets one loop read the limit from `maxTime` and read and write the value
    // in `time_` through the same table entry.
    std::int64_t Time::*field;
    std::int64_t defaultMax;
    int step;
    std::string_view label;
};

} // namespace

PersianTimePickerDialog::PersianTimePickerDialog(std::function<void(Time&)> onSelect,
                                                 std::shared_ptr<Time> time, Options options,
                                                 AppLocalizations texts, QWidget* parent)
    : DialogForm(parent), onSelect_(std::move(onSelect)), time_(std::move(time)), texts_(texts) {
    // Left to right: days, hours, minutes, seconds, milliseconds, so that the rows read from
    // milliseconds at the right in every language.
    const UnitSpec units[] = {
        {Unit::Day, options.hasDay, &Time::day, 30, 1, texts.day()},
        {Unit::Hour, options.hasHour, &Time::h, 23, 1, texts.hour()},
        {Unit::Minute, options.hasMinutes, &Time::m, 59, 1, texts.minute()},
        {Unit::Second, options.hasSecond, &Time::s, 59, 1, texts.second()},
        {Unit::Millisecond, options.hasMilliSecond, &Time::ms, 980, 20, texts.millisecond()},
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new QFrame(this);
    card->setAutoFillBackground(true);
    card->setBackgroundRole(QPalette::Window);
    // The labels sit straight above their wheels: both rows share margins and spacing.
    auto* labels = new QHBoxLayout(card);
    labels->setContentsMargins(0, 8, 0, 8);
    labels->setSpacing(6);
    auto* wheelRow = new QHBoxLayout;
    wheelRow->setSpacing(6);
    setLayoutDirection(Qt::LeftToRight);
    for (const UnitSpec& spec : units) {
        if (!spec.enabled) continue;
        auto* label = new QLabel(uiText(spec.label), card);
        label->setAlignment(Qt::AlignCenter);
        labels->addWidget(label, 1);
        // A limit of 0 selects the unit's default: `maxTime.m` = 0 gives a wheel from 0 to 59,
        // while 10 gives 0 to 10. The result has to fit an int.
        const std::int64_t given = options.maxTime.*(spec.field);
        const int max = static_cast<int>(given == 0 ? spec.defaultMax : given);
        // `time_` must not be null here. The callback copies `field`, because `units` and `spec`
        // are gone by the time a wheel turns.
        auto* wheel = new NumberWheel(
            {.min = 0,
             .max = max,
             .step = spec.step,
             .value = static_cast<int>((*time_).*(spec.field)),
             .onChanged = [this, field = spec.field](int value) { (*time_).*field = value; }},
            this);
        wheelRow->addWidget(wheel, 1);
        wheels_[spec.unit] = wheel;
    }
    column->addWidget(card);
    column->addLayout(wheelRow, 1);

    ok_ = new QPushButton(uiText(texts.pickerOk()), this);
    ok_->setDefault(true);
    okBar_ = withTrailingGap(ok_);
    // Stays hidden until leftBar() shows it and hands it out.
    okBar_->hide();
    connect(ok_, &QPushButton::clicked, this, [this] {
        closeDialog();
        if (onSelect_) onSelect_(*time_);
    });
}

QString PersianTimePickerDialog::title() const {
    return uiText(texts_.selectTime());
}

QSizeF PersianTimePickerDialog::dialogSize(const QSizeF& screen) const {
    return {std::min(0.5 * screen.width(), 500.0), std::min(0.8 * screen.height(), 300.0)};
}

QList<QWidget*> PersianTimePickerDialog::leftBar() {
    okBar_->show();
    return {okBar_};
}

NumberWheel* PersianTimePickerDialog::wheel(Unit unit) const {
    // find() inserts nothing, so asking for a unit that is not offered gives null and leaves the
    // map as it was.
    const auto found = wheels_.find(unit);
    return found == wheels_.end() ? nullptr : found->second;
}

} // namespace halvoro
