/*
 * Lets the user set the start and end of a pixel range with plus and minus buttons or a slider
 * that has a lower and an upper value. Each of these controls changes the dialog's own copy,
 * range_, and then calls redraw(), which brings the numbers and the slider in line with it. The
 * caller's callback gets the picked pair only through the done button, as the dialog closes.
 */
#include "ui/items/pixel/PixelRangePickerDialog.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/RangeSlider.h"
#include "ui/toolkit/frames/TitledFrame.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {

constexpr int kRangeButtonSide = 36;
constexpr qreal kRangeMaxWidth = 600;
constexpr qreal kRangeMaxHeight = 170;

QToolButton* rangeButton(const QColor& colour) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(kRangeButtonSide, kRangeButtonSide);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
    return button;
}

// A plus or a minus sign.
QToolButton* signButton(const QString& sign, const QColor& colour) {
    auto* button = rangeButton(colour);
    button->setText(sign);
    QFont font = button->font();
    font.setPixelSize(24);
    button->setFont(font);
    return button;
}

QToolButton* rangeDoneButton(const QColor& colour) {
    auto* button = rangeButton(colour);
    button->setIcon(toolIcon(ToolIcons::done, colour, kRangeButtonSide));
    button->setIconSize(QSize(kRangeButtonSide, kRangeButtonSide));
    return button;
}

QLabel* rangeNumber(const QColor& colour) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// A plus, the number and a minus, top to bottom.
QWidget* rangeColumn(QToolButton* plus, QLabel* number, QToolButton* minus) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // The three widgets come in without a parent; the layout makes the column their parent and so
    // their owner.
    layout->addWidget(plus, 0, Qt::AlignCenter);
    layout->addWidget(number, 0, Qt::AlignCenter);
    layout->addWidget(minus, 0, Qt::AlignCenter);
    return column;
}

} // namespace

PixelRangePickerDialog::PixelRangePickerDialog(Range range, OnDone onDone, Language language,
                                               const ThemeColors& theme)
    : PixelRangePickerDialog(range, std::move(onDone), language, theme,
                             rangeDoneButton(theme.textColor)) {}

// Takes the finished done button so that the title frame and done_ share the same one. The slider
// works in whole numbers: a range of 1 to 60 gives 1 and 1 + 59 = 60, while 1 to 10.6 ends at 10.
PixelRangePickerDialog::PixelRangePickerDialog(Range range, OnDone onDone, Language language,
                                               const ThemeColors& theme, QToolButton* done)
    : BaseDialogStructure(
          new QWidget,
          titledFrame(textIn(language, "تنظیم پیکسل ها", "Adjust Pixels", "Adjust Pixels"), {done}),
          theme),
      range_(range), onDone_(std::move(onDone)), startPlus_(signButton("+", theme.textColor)),
      startMinus_(signButton(QStringLiteral("\u2212"), theme.textColor)),
      endPlus_(signButton("+", theme.textColor)),
      endMinus_(signButton(QStringLiteral("\u2212"), theme.textColor)), done_(done),
      startLabel_(rangeNumber(theme.textColor)), endLabel_(rangeNumber(theme.textColor)),
      slider_(new RangeSlider(int(range.min),
                              int(range.min) + int(std::trunc(range.max - range.min)))) {
    auto* row = new QHBoxLayout(content());
    // Pixels count from the left in every language.
    content()->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(rangeColumn(qobject_cast<QToolButton*>(startPlus_), startLabel_,
                               qobject_cast<QToolButton*>(startMinus_)));
    row->addWidget(slider_, 1);
    row->addWidget(rangeColumn(qobject_cast<QToolButton*>(endPlus_), endLabel_,
                               qobject_cast<QToolButton*>(endMinus_)));

    connect(startPlus_, &QAbstractButton::clicked, this, [this] {
        // The start has to stay at least one below the end: with an end of 5, a start of 3 goes to
        // 4 and a start of 4 stays.
        if (range_.start < range_.end - 1) range_.start += 1;
        redraw();
    });
    connect(startMinus_, &QAbstractButton::clicked, this, [this] {
        if (range_.start > range_.min) range_.start -= 1;
        redraw();
    });
    connect(endPlus_, &QAbstractButton::clicked, this, [this] {
        if (range_.end < range_.max) range_.end += 1;
        redraw();
    });
    connect(endMinus_, &QAbstractButton::clicked, this, [this] {
        // The same gap seen from the other side: with a start of 4, an end of 6 goes to 5 and then
        // stays.
        if (range_.end > range_.start + 1) range_.end -= 1;
        redraw();
    });
    // Both ends are replaced at once; redraw() then refreshes the numbers but leaves the slider
    // alone as long as it reports a drag.
    connect(slider_, &RangeSlider::moved, this, [this](int lower, int upper) {
        range_.start = lower;
        range_.end = upper;
        redraw();
    });
    connect(done_, &QAbstractButton::clicked, this, [this] {
        // The callback and the range are copied into the lambda, so it needs nothing from the
        // dialog when it runs.
        DialogRoute::closeThen(this, [done = onDone_, picked = range_] {
            if (done) done(picked.start, picked.end);
        });
    });
    redraw();
}

QRect PixelRangePickerDialog::placement(QSize area) const {
    // The area caps the size: 360 by 800 gives 360 by 170, and 1000 by 800 gives 600 by 170.
    return placed(area, QSizeF(std::min<qreal>(area.width(), kRangeMaxWidth),
                               std::min<qreal>(area.height(), kRangeMaxHeight)));
}

void PixelRangePickerDialog::redraw() {
    // Cut before formatting, since the format without decimals would round: 12.7 shows as 12, not
    // 13.
    startLabel_->setText(QString::number(std::trunc(range_.start), 'f', 0));
    endLabel_->setText(QString::number(std::trunc(range_.end), 'f', 0));
    // Only the slider gets limited values; the labels show range_ as it is. With a min of 1 and a
    // start of 0, the label reads 0 and the slider gets 1. std::clamp needs min to be no greater
    // than max.
    const auto clamped = [this](double value) {
        return int(std::clamp(value, range_.min, range_.max));
    };
    if (!slider_->dragging()) slider_->setValues(clamped(range_.start), clamped(range_.end));
}

} // namespace halvoro
