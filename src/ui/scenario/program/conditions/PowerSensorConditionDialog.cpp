/*
 * Edits a condition on a power sensor being connected or cut. The constructor picks the sensor to
 * show, then builds its card, the state switch and the summary sentence. A new sensor or state is
 * written to the record at once, and redraw then brings the card, switch, sentence and done button
 * in line with it. The sensor shown and the record's id can differ until the user picks one, so
 * code that needs the stored choice must read the record.
 */
#include "ui/scenario/program/conditions/PowerSensorConditionDialog.h"

#include "core/model/items/powersensor/PowerSensor.h"
#include "core/model/scenario/program/conditions/PowerSensorCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

PowerSensorConditionDialog::PowerSensorConditionDialog(PowerSensorCondition& condition,
                                                       const Parts& parts)
    : ConditionDialog(condition, parts, new QWidget,
                      Options{.title = QString::fromUtf8("شرط تغییر وضعیت منبع")}),
      record_(condition) {
    const auto sensors = itemsOfKind(*parts.building, ItemTypes::powerSensor);
    // Only an id of 0 is filled in. With sensors 7 and 9 in the building, a record with 0 becomes
    // 7, while one with 5 shows sensor 7 and keeps 5.
    if (record_.id == 0 && !sensors.empty()) record_.id = sensors.front()->id;
    // A source that is gone shows the first one, while the record keeps its id until one is
    // picked.
    const auto held = std::find_if(sensors.begin(), sensors.end(),
                                   [this](const auto& sensor) { return sensor->id == record_.id; });
    if (held != sensors.end())
        sensor_ = *held;
    else if (!sensors.empty())
        sensor_ = sensors.front();

    const ThemeColors& theme = parts.context.theme;
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    sourceCard_ = new ChoiceCard("Power", QString::fromUtf8("منبع :"), theme);
    // Lists the sensors as they are at the click, which may differ from those found at opening.
    connect(sourceCard_, &QPushButton::clicked, this, [this] {
        pickItem(
            this, QString::fromUtf8("انتخاب منبع "),
            itemsOfKind(*building(), ItemTypes::powerSensor), itemNameText,
            [this](const std::shared_ptr<Item>& sensor) { pickSensor(sensor); }, context().theme);
    });
    column->addWidget(sourceCard_);

    const QColor ink = theme.textColor;
    // The text colour at an alpha of 20 out of 255, about 8 %, gives a faint tint that follows the
    // theme.
    auto* stateCard = roundedPanel(QColor(ink.red(), ink.green(), ink.blue(), 20), 12);
    auto* stateColumn = new QVBoxLayout(stateCard);
    stateColumn->setContentsMargins(12, 8, 12, 8);
    auto* heading = new QLabel(QString::fromUtf8("وضعیت منبع دستگاه:"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    stateColumn->addWidget(heading);
    // Position 0 is connected and 1 is cut, matching the label order; the callback and redraw use
    // the same mapping.
    state_ = new SegmentedSwitch({.labels = {QString::fromUtf8("وصل"), QString::fromUtf8("قطع")},
                                  .position = record_.st ? 0 : 1,
                                  .accent = theme.accent,
                                  .onChanged = [this](int position) {
                                      record_.st = position == 0;
                                      redraw();
                                  }});
    stateColumn->addWidget(state_);
    column->addWidget(stateCard);
    summary_ = summaryBox(theme);
    column->addWidget(summary_);
    column->addStretch(1);
    if (trigger()) {
        notChanged_ = new NotChangedSlot(record_, parts.context);
        column->addWidget(notChanged_);
    }
    redraw();
}

// A window of 400 by 700 gives 360 by 500, as 0.8 of 700 is 560 and is cut.
QSizeF PowerSensorConditionDialog::dialogSize(QSizeF window) const {
    return {std::min(0.9 * window.width(), 400.0), std::min(0.8 * window.height(), 500.0)};
}

// Null unless the dialog edits a trigger, so callers must test it.
NotChangeInCertainTimeWidget* PowerSensorConditionDialog::notChanged() const {
    return notChanged_ ? notChanged_->control() : nullptr;
}

// Brings the shown sensor and the record's id together again. Null changes nothing; the picker
// offers power sensors only.
void PowerSensorConditionDialog::pickSensor(const std::shared_ptr<Item>& sensor) {
    if (!sensor) return;
    sensor_ = sensor;
    record_.id = sensor->id;
    redraw();
}

// The id is still 0 only if the building had no power sensor at opening and none was picked since.
// An id whose sensor is gone still counts.
bool PowerSensorConditionDialog::doneShown() const {
    return record_.id != 0;
}

void PowerSensorConditionDialog::redraw() {
    const QString name = sensor_ ? itemNameText(*sensor_) : QString();
    sourceCard_->name()->setText(name);
    // After a click on the switch this sets the position it already has; the record stays the one
    // source of the state.
    state_->setPosition(record_.st ? 0 : 1);
    summary_->setText(QString::fromUtf8("هنگامی که پاور ") + name +
                      QString::fromUtf8(record_.st ? " وصل شد" : " قطع شد"));
    if (notChanged_) notChanged_->showEnabled(record_.id != 0);
    // doneShown depends on the record's id, which a pick may just have changed from 0, so done is
    // refreshed with each redraw.
    refreshDone();
}

HALVORO_CONDITION_DIALOG(PowerSensorCondition, PowerSensorConditionDialog);

} // namespace halvoro
