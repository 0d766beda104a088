/*
 * Edits a condition on one probe of a level meter. The constructor first settles the meter and
 * probe from the record, then builds the cards, warning and sentence, and ends in redraw. The two
 * pick methods write the choice into the record at once and redraw, so confirming only decides
 * whether done may go ahead. The held probe is a copy, and its id and percentage are written to
 * the record together when a probe is taken or picked.
 */
#include "ui/scenario/program/conditions/LevelMeterConditionDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/levelmeter/LevelMeter.h"
#include "core/model/scenario/program/conditions/LevelMeterCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {

// A probe's level as a whole number followed by "%".
QString probeLevel(double percentage) {
    // Rounds to the nearest whole number, halves away from zero: 62.5 gives "63%".
    return QString::number(std::lround(percentage)) + QLatin1Char('%');
}

// The card comes back without a parent; the layout it is added to takes ownership. The text has
// all the stretch, so it wraps in the width left beside the icon.
QWidget* noProbeWarning(const ThemeColors& theme) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("noProbe"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    auto* icon = new QLabel;
    icon->setPixmap(toolPixmap(ToolIcons::warning, QColor(0xFF, 0xB3, 0x00), 24));
    row->addWidget(icon);
    auto* text = new QLabel(QString::fromUtf8("سنسوری برای این سطحسنج تعریف نشده است"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    row->addWidget(text, 1);
    return card;
}

} // namespace

LevelMeterConditionDialog::LevelMeterConditionDialog(LevelMeterCondition& condition,
                                                     const Parts& parts)
    : ConditionDialog(condition, parts, new QWidget,
                      Options{.title = QString::fromUtf8("شرط سطحسنج")}),
      record_(condition) {
    const auto meters = itemsOfKind(*parts.building, ItemTypes::levelMeter);
    // An id of 0 means no meter is chosen yet.
    if (record_.id == 0 && !meters.empty()) record_.id = meters.front()->id;
    meter_ = parts.building->findItem(record_.id);
    // The id may belong to an item of another kind, which counts as not found.
    if (!asLevelMeter(meter_.get())) meter_ = nullptr;
    // A stored meter that is gone is replaced by the first one in the record too, so that the
    // probes offered belong to the meter the record names.
    if (!meter_ && !meters.empty()) {
        meter_ = meters.front();
        record_.id = meter_->id;
    }
    // With no probes the record's sensor id and percentage stay as they were, and probe_ stays
    // empty.
    if (const auto held = probes(); !held.empty()) {
        const auto stored = std::find_if(held.begin(), held.end(), [this](const auto& probe) {
            return probe.id == record_.sensorId;
        });
        // A sensor id of 0 means none is chosen; that, or an id this meter does not hold, falls
        // back to the first probe.
        if (record_.sensorId != 0 && stored != held.end())
            probe_ = *stored;
        else
            takeFirstProbe();
    }

    const ThemeColors& theme = parts.context.theme;
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    meterCard_ = new ChoiceCard("LevelMeter", QString::fromUtf8("سطحسنج:"), theme);
    // The meters are listed afresh at each click, not taken from the list read when the dialog
    // opened.
    connect(meterCard_, &QPushButton::clicked, this, [this] {
        pickItem(
            this, QString::fromUtf8("انتخاب سطحسنج"),
            itemsOfKind(*building(), ItemTypes::levelMeter), itemTitleText,
            [this](const std::shared_ptr<Item>& item) { pickMeter(item); }, context().theme);
    });
    column->addWidget(meterCard_);
    probeCard_ = new ChoiceCard("PirSensor", QString::fromUtf8("سنسور:"), theme);
    connect(probeCard_, &QPushButton::clicked, this, [this] {
        if (!meter_) return;
        openDialog(this,
                   new PickerDialog<LevelMeterSensor>(
                       QString::fromUtf8("انتخاب سنسور"), probes(),
                       [](const LevelMeterSensor& probe) { return probeLevel(probe.percentage); },
                       [this](const LevelMeterSensor& probe) { pickProbe(probe); }),
                   context().theme);
    });
    column->addWidget(probeCard_);
    noProbe_ = noProbeWarning(theme);
    column->addWidget(noProbe_);
    sentence_ = summaryBox(theme);
    column->addWidget(sentence_);
    column->addStretch(1);
    // The slot exists only for a trigger, so redraw and notChanged test the pointer first.
    if (trigger()) {
        notChanged_ = new NotChangedSlot(record_, parts.context);
        column->addWidget(notChanged_);
    }
    // Must come last: redraw uses the cards, the warning and the sentence without testing them.
    redraw();
}

// A window of 400 by 600 gives 360 by 400: the width is 0.9 of 400, while 0.8 of 600 is 480 and is
// cut.
QSizeF LevelMeterConditionDialog::dialogSize(QSizeF window) const {
    return {std::min(0.9 * window.width(), 400.0), std::min(0.8 * window.height(), 400.0)};
}

NotChangeInCertainTimeWidget* LevelMeterConditionDialog::notChanged() const {
    return notChanged_ ? notChanged_->control() : nullptr;
}

void LevelMeterConditionDialog::pickMeter(const std::shared_ptr<Item>& meter) {
    // An item that is no level meter leaves both selection and record untouched.
    if (!asLevelMeter(meter.get())) return;
    meter_ = meter;
    record_.id = meter->id;
    // The old probe belongs to the old meter, so it cannot be kept. meter_ must already be the new
    // one, because probes() reads from it.
    takeFirstProbe();
    redraw();
}

void LevelMeterConditionDialog::pickProbe(const LevelMeterSensor& probe) {
    probe_ = probe;
    record_.sensorId = probe.id;
    record_.percentage = probe.percentage;
    redraw();
}

// Keeps probe_ and the record in step: either both describe the meter's first probe, or probe_ is
// empty and the record holds 0 for both values.
void LevelMeterConditionDialog::takeFirstProbe() {
    if (const auto held = probes(); !held.empty()) {
        probe_ = held.front();
        record_.sensorId = probe_->id;
        record_.percentage = probe_->percentage;
        return;
    }
    probe_.reset();
    record_.sensorId = 0;
    record_.percentage = 0;
}

// Returns a copy, so a caller must hold it in a local for as long as it uses iterators or
// references into it.
std::vector<LevelMeterSensor> LevelMeterConditionDialog::probes() const {
    const LevelMeter* meter = asLevelMeter(meter_.get());
    return meter ? meter->sensors : std::vector<LevelMeterSensor>{};
}

// Refuses while no probe is held; otherwise there is nothing left to copy, as the record already
// has the choice.
bool LevelMeterConditionDialog::confirming() {
    return probe_.has_value();
}

void LevelMeterConditionDialog::redraw() {
    meterCard_->name()->setText(meter_ ? QString::fromStdString(meter_->name()) : QString());
    const bool hasProbes = !probes().empty();
    probeCard_->setVisible(hasProbes);
    // The warning and the probe card take turns: exactly one of them is set visible.
    noProbe_->setVisible(!hasProbes);
    if (probe_) probeCard_->name()->setText(probeLevel(probe_->percentage));
    sentence_->setVisible(probe_.has_value());
    if (probe_)
        sentence_->setText(QString::fromUtf8("وقتی سطح به ") +
                           QString::number(std::lround(probe_->percentage)) +
                           QString::fromUtf8("% رسید"));
    if (notChanged_) notChanged_->showEnabled(record_.id != 0);
}

HALVORO_CONDITION_DIALOG(LevelMeterCondition, LevelMeterConditionDialog);

} // namespace halvoro
