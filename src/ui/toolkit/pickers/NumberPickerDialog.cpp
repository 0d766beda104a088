/*
 * Asks for one whole number with a title, a wheel and an Ok button. options_.value is the current
 * number: the wheel's callback overwrites it at a change, value() returns it and Ok reports it.
 */
#include "ui/toolkit/pickers/NumberPickerDialog.h"

#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/NumberWheel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

NumberPickerDialog::NumberPickerDialog(Options options, AppLocalizations texts, QWidget* parent)
    : DialogForm(parent), options_(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    auto* title = new QLabel(options_.title, this);
    title->setAlignment(Qt::AlignCenter);
    wheel_ = new NumberWheel({.min = options_.min,
                              .max = options_.max,
                              .step = 1,
                              .value = options_.value,
                              .onChanged = [this](int value) { options_.value = value; }},
                             this);
    // A starting number outside the range is shown and reported as the wheel's nearest end.
    options_.value = wheel_->value();
    // Three rows high: the middle number with one neighbour above and one below.
    wheel_->setFixedSize(NumberWheel::kItemWidth, 3 * NumberWheel::kItemHeight);
    ok_ = new QPushButton(uiText(texts.pickerOk()), this);
    // This stretch and the one at the end share the spare height, which keeps the group centred.
    column->addStretch(1);
    column->addWidget(title);
    column->addWidget(wheel_, 0, Qt::AlignHCenter);
    column->addWidget(ok_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(ok_, &QPushButton::clicked, this, [this] {
        closeDialog();
        if (options_.onSelect) options_.onSelect(options_.value);
    });
}

QSizeF NumberPickerDialog::dialogSize(const QSizeF& screen) const {
    // A 400 by 300 screen gives 320 by 240; at 1000 by 800 both limits apply and it is 350 by 250.
    return {std::min(0.8 * screen.width(), 350.0), std::min(0.8 * screen.height(), 250.0)};
}

} // namespace halvoro
