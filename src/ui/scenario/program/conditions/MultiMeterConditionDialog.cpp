/*
 * Edits a condition that compares a multimeter's reading with one value or a range. The
 * constructor resolves the meter, then builds the comparison buttons and the two value fields. The
 * meter and the comparison go into the record as they are picked, while typed values stay in the
 * fields until confirming reads them. redraw shows the second field only for a range and takes the
 * unit from the selected meter.
 */
#include "ui/scenario/program/conditions/MultiMeterConditionDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/multimeter/MultiMeter.h"
#include "core/model/scenario/program/conditions/MultiMeterCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kMeterValueSize = 24;

// Shows two decimals, so 5 reads "5.00" and 3.14159 reads "3.14". The field filters its own typing
// through valueText.
QLineEdit* meterValueField(double value) {
    auto* field = new QLineEdit(QString::number(value, 'f', 2));
    field->setAlignment(Qt::AlignCenter);
    field->setFrame(false);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont font = field->font();
    font.setPixelSize(kMeterValueSize);
    field->setFont(font);
    field->setMinimumWidth(90);
    // textEdited comes only from the user's typing, not from setText, so the correction below does
    // not call this handler again.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const QString kept = MultiMeterConditionDialog::valueText(text);
        // Text that is already acceptable is left alone, because setText would move the cursor to
        // the end.
        if (kept != text) field->setText(kept);
    });
    return field;
}

} // namespace

// Every part of the pattern is optional, so it matches any text, if only with an empty result.
// "12,345" becomes "12.345" and is kept as "12.34"; "1.2.3" keeps "1.2"; "-5" keeps nothing, since
// the match must begin at the first character.
QString MultiMeterConditionDialog::valueText(QString text) {
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression leading(QStringLiteral("^[0-9]*(\\.[0-9]{0,2})?"));
    return leading.match(text).captured(0);
}

// Makes the picker button first, so that the base class can place it in the header and this class
// can keep the same pointer.
MultiMeterConditionDialog::MultiMeterConditionDialog(MultiMeterCondition& condition,
                                                     const Parts& parts)
    : MultiMeterConditionDialog(condition, parts, new QPushButton) {}

MultiMeterConditionDialog::MultiMeterConditionDialog(MultiMeterCondition& condition,
                                                     const Parts& parts, QPushButton* picker)
    : ConditionDialog(condition, parts, new QWidget,
                      Options{.title = textIn(parts.context.language, "مولتی متر", "Multi Meter",
                                              "مقياس متعدد"),
                              .leftBar = {picker}}),
      record_(condition), meterButton_(picker) {
    const auto meters = itemsOfKind(*parts.building, ItemTypes::multimeter);
    if (record_.id == 0 && !meters.empty()) record_.id = meters.front()->id;
    meter_ = parts.building->findItem(record_.id);
    // A missing item or one of another kind leaves no selection. The record keeps its id, and no
    // other meter is put in its place.
    if (!asMultiMeter(meter_.get())) meter_ = nullptr;

    const Language language = parts.context.language;
    context().theme.simpleButtonStyle.applyTo(*meterButton_);
    connect(meterButton_, &QPushButton::clicked, this, [this, language] {
        pickItem(
            this, textIn(language, "انتخاب آیتم", "Select Item", "اختر عنصرا"),
            itemsOfKind(*building(), ItemTypes::multimeter), itemTitleText,
            [this](const std::shared_ptr<Item>& item) { pickMeter(item); }, context().theme);
    });

    // Numbers and their unit read left to right in every language.
    content()->setLayoutDirection(Qt::LeftToRight);
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    // The order matters: a button's position is stored unchanged as the record's compare value, so
    // a new label cannot go before these two without changing what is stored.
    QStringList labels{lessThanText(language), moreThanText(language)};
    // A trigger is offered no range.
    if (!trigger()) labels << betweenText(language);
    comparisons_ = new ToggleButtons(labels, [this](int position) {
        record_.compare = position;
        redraw();
    });
    column->addWidget(comparisons_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    fields_[0] = meterValueField(record_.value1);
    row->addWidget(fields_[0]);
    and_ = new QLabel(andText(language));
    row->addWidget(and_);
    // Built for every comparison, since the user can switch to a range at any time and confirming
    // reads both fields.
    fields_[1] = meterValueField(record_.value2);
    row->addWidget(fields_[1]);
    unit_ = new QLabel;
    row->addWidget(unit_);
    row->addStretch(1);
    column->addLayout(row, 1);
    // On a line of its own: beside the values in a frame 400 wide its sentence would not read.
    if (trigger()) {
        notChanged_ = new NotChangedSlot(record_, parts.context);
        column->addWidget(notChanged_);
    }
    redraw();
}

// A window of 600 by 300 gives 300 by 240; from 800 by 312.5 upwards the size stays at 400 by 250.
QSizeF MultiMeterConditionDialog::dialogSize(QSizeF window) const {
    return {std::min(0.5 * window.width(), 400.0), std::min(0.8 * window.height(), 250.0)};
}

NotChangeInCertainTimeWidget* MultiMeterConditionDialog::notChanged() const {
    return notChanged_ ? notChanged_->control() : nullptr;
}

void MultiMeterConditionDialog::pickMeter(const std::shared_ptr<Item>& meter) {
    // Anything but a multimeter is ignored, which keeps the unit lookup in redraw valid for the
    // selection.
    if (!asMultiMeter(meter.get())) return;
    meter_ = meter;
    record_.id = meter->id;
    redraw();
}

bool MultiMeterConditionDialog::confirming() {
    // A field without a number (empty, or a point alone) reads as 0.
    record_.value1 = fields_[0]->text().toDouble();
    record_.value2 = fields_[1]->text().toDouble();
    return true;
}

void MultiMeterConditionDialog::redraw() {
    const Language language = context().language;
    meterButton_->setText(meter_ ? QString::fromStdString(meter_->name())
                                 : unknownItemText(language));
    comparisons_->highlight(int(record_.compare));
    const bool range = record_.compare == MultiMeterCondition::kBetween;
    and_->setVisible(range);
    fields_[1]->setVisible(range);
    const MultiMeter* meter = asMultiMeter(meter_.get());
    // The unit follows the meter and is empty while none is selected.
    unit_->setText(meter ? QString::fromStdString(meter->getPrefixName(language)) : QString());
    if (notChanged_) notChanged_->showEnabled(record_.id != 0);
}

HALVORO_CONDITION_DIALOG(MultiMeterCondition, MultiMeterConditionDialog);

} // namespace halvoro
