/*
 * Edits a gas condition through two drop-downs, one for the sensor and one for the level, where a
 * row's position is what links it to the data. The constructor first brings the record into a
 * state the fields can show, then builds them. After that each pick writes the record and calls
 * redraw(), which derives the summary and the not-changed control from the record. The record is
 * therefore the single source of what is shown, and must be written before redrawing.
 */
#include "ui/scenario/program/conditions/GasSensorConditionDialog.h"

#include "core/model/items/gas/GasSensor.h"
#include "core/model/layout/Region.h"
#include "core/model/scenario/program/conditions/GasSensorCondition.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

// Levels run from 0 to 4 and are also row positions in the level drop-down, so this count must
// agree with GasSensorCondition::qualityLevels.
constexpr std::int64_t kGasLevels = 5;

// A caption over a drop-down, the two as one outlined field.
QWidget* labelledField(const QString& caption, QComboBox* field) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new QLabel(caption));
    field->setMinimumHeight(40);
    column->addWidget(field);
    return box;
}

} // namespace

// The comparison ignores case and the name's outer spaces, but the name is shown as it stands.
// "Kitchen" measuring "CO" in region "Ground" gives "Kitchen (CO) - Ground", while a sensor named
// "co" there gives "co - Ground".
QString GasSensorConditionDialog::gasSensorTitle(const Item& sensor) {
    const auto* gas = asGasSensor(&sensor);
    const QString name = itemNameText(sensor);
    // For an item that is not a gas sensor the name stands in, so a null `gas` is never
    // dereferenced.
    const QString gasName = gas ? QString::fromStdString(gas->gasSensorTitle()) : name;
    QString title = name.trimmed().toUpper() == gasName.toUpper()
                        ? name
                        : name + QStringLiteral(" (") + gasName + QLatin1Char(')');
    if (const auto region = sensor.getRegion())
        title += QStringLiteral(" - ") + QString::fromStdString(region->name);
    return title;
}

GasSensorConditionDialog::GasSensorConditionDialog(GasSensorCondition& condition,
                                                   const Parts& parts)
    : ConditionDialog(condition, parts, new QWidget,
                      Options{.title = QString::fromUtf8("شرط سنسور گاز")}),
      record_(condition), gasSensors_(parts.building->getGasSensors()) {
    // Opening the dialog can already change the record: with sensors 4 and 7, a held id of 9
    // becomes 4. With no sensors the id stays as it was and `selected_` stays null.
    if (!gasSensors_.empty()) {
        const auto held =
            std::find_if(gasSensors_.begin(), gasSensors_.end(),
                         [this](const auto& sensor) { return sensor->id == record_.id; });
        selected_ = held != gasSensors_.end() ? *held : gasSensors_.front();
        record_.id = selected_->id;
    }
    // Must come before the level field is set from it; 4 is kept, 5 and -1 become 0.
    if (record_.st < 0 || record_.st >= kGasLevels) record_.st = 0;

    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(12);
    sensorField_ = new QComboBox;
    for (const auto& sensor : gasSensors_)
        sensorField_->addItem(gasSensorTitle(*sensor));
    // The rows were added in the order of `gasSensors_`, so the offset in the vector is the row.
    // The search cannot miss, since `selected_` was taken from that vector.
    if (selected_)
        sensorField_->setCurrentIndex(int(
            std::find(gasSensors_.begin(), gasSensors_.end(), selected_) - gasSensors_.begin()));
    // `activated` is emitted for a user's pick and not for setCurrentIndex(), so moving the field
    // from code leaves the record and the summary unchanged.
    connect(sensorField_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= int(gasSensors_.size())) return;
        selected_ = gasSensors_[std::size_t(index)];
        record_.id = selected_->id;
        redraw();
    });
    column->addWidget(labelledField(QString::fromUtf8("انتخاب سنسور"), sensorField_));
    levelField_ = new QComboBox;
    for (const std::string_view level : GasSensorCondition::qualityLevels)
        levelField_->addItem(uiText(level));
    levelField_->setCurrentIndex(int(record_.st));
    connect(levelField_, &QComboBox::activated, this, [this](int index) {
        record_.st = index;
        redraw();
    });
    column->addWidget(labelledField(QString::fromUtf8("وضعیت گاز"), levelField_));
    summary_ = summaryBox(parts.context.theme);
    column->addWidget(summary_);
    column->addStretch(1);
    // Only a trigger gets this control; otherwise `notChanged_` stays null, which notChanged() and
    // redraw() both check for.
    if (trigger()) {
        notChanged_ = new NotChangedSlot(record_, parts.context);
        column->addWidget(notChanged_);
    }
    // Comes last because redraw() uses `summary_` without a check and needs the slot in place to
    // set its control.
    redraw();
}

QSizeF GasSensorConditionDialog::dialogSize(QSizeF window) const {
    // A window of 400 by 600 gives 360 by 420, and one of 1000 by 500 gives 420 by 400.
    return {std::min(0.9 * window.width(), 420.0), std::min(0.8 * window.height(), 420.0)};
}

NotChangeInCertainTimeWidget* GasSensorConditionDialog::notChanged() const {
    return notChanged_ ? notChanged_->control() : nullptr;
}

bool GasSensorConditionDialog::doneShown() const {
    return selected_ != nullptr;
}

void GasSensorConditionDialog::redraw() {
    summary_->setText(uiText(
        record_.generateString(trigger(), *building(), AppLocalizations(context().language))));
    // An id of 0 means no sensor, and the control is then shown disabled.
    if (notChanged_) notChanged_->showEnabled(record_.id != 0);
    refreshDone();
}

HALVORO_CONDITION_DIALOG(GasSensorCondition, GasSensorConditionDialog);

} // namespace halvoro
