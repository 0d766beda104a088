/*
 * Edits a ThermostatCondition in place, with controls that are partly rebuilt as the record
 * changes. Choosing a thermostat remakes the quantity buttons, and every change of thermostat,
 * quantity or comparison ends in redraw(), which also makes the value rollers afresh. Turning a
 * value roller writes the number through value() without a redraw, so the wheel in use survives.
 * decompose() and compose() translate between the stored double and the pair of rollers.
 */
#include "ui/scenario/program/conditions/ThermostatConditionDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/thermostat/Thermostat.h"
#include "core/model/scenario/program/conditions/ThermostatCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/LabelRoller.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {

constexpr std::int64_t kTemperatureType = 10;
constexpr std::int64_t kHumidityType = 11;

// `item` when it is a thermostat; null otherwise.
std::shared_ptr<Item> thermostatOf(const std::shared_ptr<Item>& item) {
    return asThermostat(item.get()) ? item : nullptr;
}

QString pickThermostatTitle(Language language) {
    return textIn(language, "انتخاب ترموستات", "select thermostat", "اختر الترموستات");
}

QString quantityWord(bool temperature, Language language) {
    return temperature ? textIn(language, "دما", "temperature", "درجة الحرارة")
                       : textIn(language, "رطوبت", "humidity", "الرطوبة");
}

LabelRoller* roller(QStringList labels, int index, std::function<void(int)> onChanged) {
    auto* wheel = new LabelRoller(
        {.labels = std::move(labels), .index = index, .onChanged = std::move(onChanged)});
    wheel->setFixedWidth(70);
    return wheel;
}

} // namespace

ThermostatConditionDialog::RolledValue ThermostatConditionDialog::decompose(double value) {
    // Tenths counted on the magnitude, a hair over, so that 20.7 stored as 20.69999... comes back
    // on 7.
    const auto tenths = static_cast<long long>(std::floor(std::abs(value) * 10 + 1e-6));
    const int whole = int(tenths / 10);
    return {value < 0 ? -whole : whole, int(tenths % 10)};
}

// The tenths lead away from zero on both sides: -3 and 2 make -3.2, while 20 and 7 make 20.7.
double ThermostatConditionDialog::compose(int whole, int tenths) {
    return whole < 0 ? whole - tenths / 10.0 : whole + tenths / 10.0;
}

// Both ends are included. The lower end is also the offset between a whole number and its roller
// index.
std::pair<int, int> ThermostatConditionDialog::wholeRange(bool temperature) {
    return temperature ? std::pair{-10, 100} : std::pair{0, 100};
}

// Creates the header button first and delegates, because the same button must be passed to the
// base class in its options and kept in thermostatButton_, which is initialised only after the
// base.
ThermostatConditionDialog::ThermostatConditionDialog(ThermostatCondition& condition,
                                                     const Parts& parts)
    : ThermostatConditionDialog(condition, parts, new QPushButton) {}

ThermostatConditionDialog::ThermostatConditionDialog(ThermostatCondition& condition,
                                                     const Parts& parts, QPushButton* picker)
    : ConditionDialog(condition, parts, new QWidget,
                      Options{.title = textIn(parts.context.language, "دما و رطوبت", "Temp and Hum",
                                              "الحرارة والرطوبة"),
                              .leftBar = {picker}}),
      record_(condition), thermostatButton_(picker) {
    const auto thermostats = itemsOfKind(*parts.building, ItemTypes::thermostat);
    // An id that leads to no item of thermostat kind is treated like a missing one, and the first
    // thermostat of the building takes its place.
    if (record_.id > 0) thermostat_ = thermostatOf(parts.building->findItem(record_.id));
    if (!thermostat_ && !thermostats.empty()) thermostat_ = thermostatOf(thermostats.front());
    // Opening the dialog can therefore change the record: the fallback's id is stored at once.
    // Without any thermostat the old id stays as it was.
    if (thermostat_) record_.id = thermostat_->id;

    const Language language = parts.context.language;
    context().theme.simpleButtonStyle.applyTo(*thermostatButton_);
    connect(thermostatButton_, &QPushButton::clicked, this, [this, language] {
        pickItem(
            this, pickThermostatTitle(language), itemsOfKind(*building(), ItemTypes::thermostat),
            itemTitleText,
            [this](const std::shared_ptr<Item>& item) { pickThermostat(thermostatOf(item)); },
            context().theme);
    });

    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    // An empty layout that keeps the buttons' place at the top of the column, so fillQuantities()
    // can replace them later without disturbing the order.
    quantityPlace_ = new QVBoxLayout;
    column->addLayout(quantityPlace_);

    auto* comparisonRow = new QHBoxLayout;
    comparisonRow->setSpacing(6);
    comparisonRow->addStretch(1);
    quantityLabel_ = new QLabel;
    comparisonRow->addWidget(quantityLabel_);
    // Built once: "between" only for a condition, entry i standing for compare i + 1.
    QStringList comparisons{lessThanText(language), moreThanText(language)};
    if (!trigger()) comparisons << betweenText(language);
    const int count = int(comparisons.size());
    // A remainder in C++ can be negative, so count is added before the second one. With three
    // entries compare 2 gives index 1, and compare 0 gives -1, then 2. The result lies within the
    // labels for any small or negative value, and the record itself is not changed here.
    comparison_ = new LabelRoller({.labels = comparisons,
                                   .index = int(((record_.compare - 1) % count + count) % count),
                                   .onChanged = [this](int index) {
                                       record_.compare = index + 1;
                                       // The redraw is needed because the second pair of rollers
                                       // exists only while the comparison is a range.
                                       redraw();
                                   }});
    comparison_->setFixedWidth(110);
    comparisonRow->addWidget(comparison_);
    valuesPlace_ = new QHBoxLayout;
    comparisonRow->addLayout(valuesPlace_);
    comparisonRow->addStretch(1);
    column->addLayout(comparisonRow, 1);
    if (trigger()) {
        notChanged_ = new NotChangedSlot(record_, parts.context);
        column->addWidget(notChanged_);
    }
    // The order matters: redraw() reads quantities_, which is null until fillQuantities() has run.
    fillQuantities();
    redraw();
}

QSizeF ThermostatConditionDialog::dialogSize(QSizeF window) const {
    return {std::min(0.9 * window.width(), 500.0), std::min(0.9 * window.height(), 300.0)};
}

NotChangeInCertainTimeWidget* ThermostatConditionDialog::notChanged() const {
    return notChanged_ ? notChanged_->control() : nullptr;
}

void ThermostatConditionDialog::pickThermostat(const std::shared_ptr<Item>& thermostat) {
    // Anything thermostatOf() rejects leaves the dialog and the record as they were.
    if (!thermostatOf(thermostat)) return;
    thermostat_ = thermostat;
    record_.id = thermostat->id;
    // Must follow the change of thermostat_, from which the buttons are derived. The record's type
    // is not adapted: if the new thermostat does not measure it, redraw() highlights no button.
    fillQuantities();
    redraw();
}

void ThermostatConditionDialog::fillQuantities() {
    // Direct deletion works because this runs from the constructor and from pickThermostat(), not
    // from a press of these buttons; pressQuantity() only redraws. Deleting the widget also takes
    // it out of its layout, and the first time the pointer is null, which delete ignores.
    delete quantities_;
    quantities_ = nullptr;
    QStringList labels;
    const Language language = context().language;
    const Thermostat* thermostat = asThermostat(thermostat_.get());
    if (thermostat && thermostat->hasTemp()) labels << quantityWord(true, language);
    if (thermostat && thermostat->hasHumidity()) labels << quantityWord(false, language);
    quantities_ = new ToggleButtons(labels, [this](int position) { pressQuantity(position); });
    for (int position = 0; position < quantities_->count(); ++position) {
        // The quantity is told by the label, not the position: a thermostat with humidity alone
        // has humidity at position 0.
        const bool temperature = labels[position] == quantityWord(true, language);
        quantities_->button(position)->setIcon(
            QIcon(imagePath(temperature ? ImagesList::Temperature : ImagesList::Humidity)));
    }
    quantityPlace_->addWidget(quantities_);
}

void ThermostatConditionDialog::pressQuantity(int position) {
    // With both quantities, temperature was added first and so is position 0. A single button is
    // always position 0, so the thermostat has to be asked which quantity it stands for. A button
    // exists only when there is a thermostat, hence the unchecked pointer below.
    if (quantities_->count() == 2)
        record_.type = position == 0 ? kTemperatureType : kHumidityType;
    else
        record_.type =
            asThermostat(thermostat_.get())->hasTemp() ? kTemperatureType : kHumidityType;
    redraw();
}

// Returns a reference into the record, so the rollers read and write through the same choice of
// field. Temperature and humidity have separate pairs, and switching the quantity keeps the
// numbers of the other one.
double& ThermostatConditionDialog::value(int which) {
    if (record_.measuresTemperature()) return which == 0 ? record_.temp1 : record_.temp2;
    return which == 0 ? record_.hum1 : record_.hum2;
}

void ThermostatConditionDialog::fillRollers() {
    // The comparison roller's turn may have brought us here: the old rollers go once it has
    // returned.
    if (values_) {
        // Deferred deletion leaves the old widget alive for now, so it is hidden to keep it from
        // showing beside its replacement.
        values_->hide();
        values_->deleteLater();
    }
    values_ = new QWidget;
    // A number reads left to right in every language: whole part, then tenths.
    auto* row = new QHBoxLayout(values_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const Language language = context().language;
    const bool temperature = record_.measuresTemperature();
    const auto range = wholeRange(temperature);
    const int low = range.first;
    const int high = range.second;
    QStringList wholes;
    // Each label set apart left to right: a Persian window would draw ".7" as "7.".
    for (int whole = low; whole <= high; ++whole)
        wholes << inOwnDirection(QString::number(whole));
    QStringList digits;
    for (int digit = 0; digit <= 9; ++digit)
        digits << inOwnDirection(QStringLiteral(".%1").arg(digit));
    const bool between = record_.compare == ThermostatCondition::kBetween;
    const auto valueRollers = [&](int which) {
        auto* pair = new QWidget;
        pair->setLayoutDirection(Qt::LeftToRight);
        auto* line = new QHBoxLayout(pair);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        const RolledValue shown = decompose(value(which));
        // The rollers already show what they compose: they stay, so a drag goes on.
        const auto set = [this, which, low] {
            // Both indices are read, whichever wheel was turned. For temperature low is -10, so
            // index 30 with tenths 7 stores 20.7.
            value(which) = compose(low + wholes_[which]->index(), tenths_[which]->index());
        };
        // A whole part outside the range is shown at the nearest end, as 130 is shown at 100, and
        // the record keeps its number until one of the two wheels is turned. For temperature, 20
        // becomes index 30.
        wholes_[which] =
            roller(wholes, std::clamp(shown.whole, low, high) - low, [set](int) { set(); });
        tenths_[which] = roller(digits, shown.tenths, [set](int) { set(); });
        line->addWidget(wholes_[which]);
        line->addWidget(tenths_[which]);
        return pair;
    };
    row->addWidget(valueRollers(0));
    // The earlier second pair and label belong to the widget that is about to be deleted. Clearing
    // the pointers keeps the accessors from returning dead widgets when the comparison is not a
    // range.
    wholes_[1] = tenths_[1] = nullptr;
    and_ = nullptr;
    if (between) {
        and_ = new QLabel(QLatin1Char(' ') + andText(language) + QLatin1Char(' '));
        row->addWidget(and_);
        row->addWidget(valueRollers(1));
    }
    valuesPlace_->addWidget(values_);
}

// Brings the controls in line with the record and the chosen thermostat. Needs quantities_ to be
// set, and replaces the value rollers on each call, so it must not be called from their own
// callbacks, which would end a drag.
void ThermostatConditionDialog::redraw() {
    const Language language = context().language;
    thermostatButton_->setText(thermostat_ ? QString::fromStdString(thermostat_->name())
                                           : pickThermostatTitle(language));
    const bool temperature = record_.measuresTemperature();
    quantityLabel_->setText(quantityWord(temperature, language) + QLatin1Char(' '));
    // The button of the record's quantity, where the thermostat measures it.
    const QString shown = quantityWord(temperature, language);
    // Stays -1 when no button carries the quantity's word, as with a humidity record on a
    // thermostat that measures only temperature.
    int highlighted = -1;
    for (int position = 0; position < quantities_->count(); ++position)
        if (quantities_->button(position)->text() == shown) highlighted = position;
    quantities_->highlight(highlighted);
    fillRollers();
    // notChanged_ exists only for a trigger; its control is enabled once the record names an item.
    if (notChanged_) notChanged_->showEnabled(record_.id != 0);
}

HALVORO_CONDITION_DIALOG(ThermostatCondition, ThermostatConditionDialog);

} // namespace halvoro
