/*
 * Edits a condition that compares a lux meter with a threshold. The constructor resolves the
 * record's meter, builds the comparison buttons and the slider, and finishes with redraw. Each
 * control writes its change straight into the record and then calls redraw, which sets the texts
 * and the highlighted button from the record and the held meter. The slider is set only once, at
 * construction; after that it drives the record and not the other way round.
 */
#include "ui/scenario/program/conditions/LuxConditionDialog.h"

#include "core/model/items/luxmeter/LuxMeter.h"
#include "core/model/scenario/program/conditions/LuxCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

// The button is made here because the base class needs it for its header before any member of this
// class is initialised; delegating lets the same pointer reach both the header and meterButton_.
LuxConditionDialog::LuxConditionDialog(LuxCondition& condition, const Parts& parts)
    : LuxConditionDialog(condition, parts, new QPushButton) {}

LuxConditionDialog::LuxConditionDialog(LuxCondition& condition, const Parts& parts,
                                       QPushButton* picker)
    : ConditionDialog(condition, parts, new QWidget,
                      Options{.title = textIn(parts.context.language, "تغییر روشنایی",
                                              "Brightness change", "Brightness change"),
                              .leftBar = {picker}}),
      record_(condition), meterButton_(picker) {
    const auto meters = itemsOfKind(*parts.building, ItemTypes::luxMeter);
    if (record_.id == 0 && !meters.empty()) record_.id = meters.front()->id;
    // An id with no matching meter leaves meter_ null while the record keeps the id; the button
    // then shows the unknown item text.
    const auto held = std::find_if(meters.begin(), meters.end(),
                                   [this](const auto& meter) { return meter->id == record_.id; });
    if (held != meters.end()) meter_ = *held;

    const Language language = parts.context.language;
    parts.context.theme.simpleButtonStyle.applyTo(*meterButton_);
    // The language is captured by value, since the local is gone by the time of a click.
    connect(meterButton_, &QPushButton::clicked, this, [this, language] {
        pickItem(
            this, textIn(language, "انتخاب سنسور نور", "Select LuxMeter", "Select LuxMeter"),
            itemsOfKind(*building(), ItemTypes::luxMeter), itemTitleText,
            [this](const std::shared_ptr<Item>& meter) { pickMeter(meter); }, context().theme);
    });

    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    comparison_ = new ToggleButtons({textIn(language, "بیشتر از", "more than", "more than"),
                                     textIn(language, "کمتر از", "less than", "less than")},
                                    [this](int position) {
                                        // Position 0 is "more than", the order of the labels
                                        // above; redraw maps it back the same way.
                                        record_.biggerThan = position == 0;
                                        redraw();
                                    });
    column->addWidget(comparison_);
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setRange(0, 100);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    // Set before the signal is connected, so opening the dialog cannot overwrite the record: a
    // stored 250 puts the slider at 100 and stays 250. Clamping comes before the cast, so a large
    // 64-bit value cannot be cut to a wrong int.
    slider_->setValue(int(std::clamp<std::int64_t>(record_.lux, 0, 100)));
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        record_.lux = value;
        redraw();
    });
    column->addWidget(slider_);
    luxLabel_ = new QLabel;
    luxLabel_->setAlignment(Qt::AlignCenter);
    column->addWidget(luxLabel_);
    column->addStretch(1);
    if (trigger()) {
        notChanged_ = new NotChangedSlot(record_, parts.context);
        column->addWidget(notChanged_);
    }
    redraw();
}

// A window of 700 by 400 gives 350 by 250, as 0.8 of 400 is 320 and is cut.
QSizeF LuxConditionDialog::dialogSize(QSizeF window) const {
    return {std::min(0.5 * window.width(), 400.0), std::min(0.8 * window.height(), 250.0)};
}

NotChangeInCertainTimeWidget* LuxConditionDialog::notChanged() const {
    return notChanged_ ? notChanged_->control() : nullptr;
}

// Expects a lux meter, the one kind the picker lists; null changes nothing.
void LuxConditionDialog::pickMeter(const std::shared_ptr<Item>& meter) {
    if (!meter) return;
    meter_ = meter;
    record_.id = meter->id;
    redraw();
}

void LuxConditionDialog::redraw() {
    meterButton_->setText(meter_ ? itemNameText(*meter_) : unknownItemText(context().language));
    comparison_->highlight(record_.biggerThan ? 0 : 1);
    // A threshold beyond the slider's ends is shown at the end, and kept until the slider moves.
    luxLabel_->setText(QString::number(record_.lux) + QStringLiteral(" % "));
    // Goes by the record's id, not by meter_, so it is also enabled for an id whose meter was not
    // found.
    if (notChanged_) notChanged_->showEnabled(record_.id != 0);
}

HALVORO_CONDITION_DIALOG(LuxCondition, LuxConditionDialog);

} // namespace halvoro
