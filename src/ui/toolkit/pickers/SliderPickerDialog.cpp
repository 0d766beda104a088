/*
 * Lets the user choose a whole number on a slider that snaps to steps counted from its low end.
 * The slider's change handler does the snapping and keeps `options_.value` and the label in line
 * with it. The button closes the dialog and then reports that stored value, not the slider's
 * position.
 */
#include "ui/toolkit/pickers/SliderPickerDialog.h"

#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/AccentButton.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {
// The range over `max` divisions, a whole number of at least one.
int stepOf(double min, double max) {
    // Keeps the division below from a zero or negative divisor. Otherwise -20 to 20 gives 40 / 20
    // = 2, and 60 to 100 gives 0.4, which rounds to 0 and is raised to 1.
    if (max <= 0) return 1;
    return std::max(1, static_cast<int>(std::lround((max - min) / max)));
}
} // namespace

SliderPickerDialog::SliderPickerDialog(Options options, AppLocalizations texts, QWidget* parent)
    : DialogForm(parent), options_(std::move(options)), step_(stepOf(options_.min, options_.max)) {
    // A slider's low end is at the left in every language.
    setLayoutDirection(Qt::LeftToRight);
    auto* column = new QVBoxLayout(this);
    valueLabel_ = new QLabel(this);
    valueLabel_->setAlignment(Qt::AlignCenter);
    QFont big = valueLabel_->font();
    big.setPixelSize(20);
    valueLabel_->setFont(big);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(static_cast<int>(std::floor(options_.min)),
                      static_cast<int>(std::floor(options_.max)));
    slider_->setSingleStep(step_);
    slider_->setPageStep(step_);
    // Set before the handler is connected, so a starting value between steps is neither snapped
    // nor overwritten.
    slider_->setValue(options_.value);
    ok_ = accentButton(uiText(texts.pickerOk()));
    ok_->setMinimumWidth(0);
    column->addStretch(1);
    column->addWidget(valueLabel_);
    column->addWidget(slider_);
    column->addWidget(ok_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    valueLabel_->setText(QString::number(options_.value));

    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        const int low = slider_->minimum();
        const int onStep =
            low + step_ * static_cast<int>(std::lround(double(position - low) / step_));
        // With low -20 and step 2, position 5 becomes -20 + 2 * 13 = 6; setValue() runs this
        // handler again for 6, and the return keeps 5 from being stored over it. A step past the
        // maximum is not used, so the top end stays reachable: from -5 to 10 in steps of 2,
        // position 10 would round to 11 and is kept as 10.
        if (onStep != position && onStep <= slider_->maximum()) {
            slider_->setValue(onStep);
            return;
        }
        options_.value = position;
        valueLabel_->setText(QString::number(position));
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        closeDialog();
        if (options_.onSelect) options_.onSelect(options_.value);
    });
}

QSizeF SliderPickerDialog::dialogSize(const QSizeF& screen) const {
    return {std::min(0.8 * screen.width(), 500.0), std::min(0.5 * screen.height(), 200.0)};
}

} // namespace halvoro
