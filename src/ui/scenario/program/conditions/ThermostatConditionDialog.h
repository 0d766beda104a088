#pragma once

#include "ui/scenario/program/ConditionDialog.h"

#include <memory>
#include <utility>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace halvoro {

class Item;
class LabelRoller;
class NotChangedSlot;
class NotChangeInCertainTimeWidget;
class ThermostatCondition;
class ToggleButtons;

// Compares a thermostat's temperature or humidity with one value or a range: the thermostat in
// the header, the quantities it measures as buttons, then a comparison roller and each value on
// a roller of whole numbers and one of tenths. Every control writes into the record at once;
// nothing is checked.
class ThermostatConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    // A value as its two rollers show it: the whole part (toward zero) and the first decimal
    // digit of the magnitude.
    struct RolledValue {
        int whole = 0;
        int tenths = 0;
        bool operator==(const RolledValue&) const = default;
    };
    static RolledValue decompose(double value);
    // W + D / 10, or W - D / 10 for a negative W.
    static double compose(int whole, int tenths);
    // The whole numbers a quantity's roller offers: -10 to 100 for temperature (type 10), 0 to
    // 100 for humidity.
    static std::pair<int, int> wholeRange(bool temperature);

    ThermostatConditionDialog(ThermostatCondition& condition, const Parts& parts);
    // min(0.9 W, 500) by min(0.9 H, 300).
    QSizeF dialogSize(QSizeF window) const override;

    const std::shared_ptr<Item>& selectedThermostat() const { return thermostat_; }
    QPushButton* thermostatButton() const { return thermostatButton_; }
    ToggleButtons* quantityButtons() const { return quantities_; }
    LabelRoller* comparison() const { return comparison_; }
    // The whole-number and tenths rollers of the first (0) or second (1) value; the second's
    // are null while the comparison is no range.
    LabelRoller* wholeRoller(int value) const { return wholes_[value]; }
    LabelRoller* tenthsRoller(int value) const { return tenths_[value]; }
    QLabel* quantityLabel() const { return quantityLabel_; }
    QLabel* andLabel() const { return and_; }
    NotChangeInCertainTimeWidget* notChanged() const;
    void pickThermostat(const std::shared_ptr<Item>& thermostat);

private:
    ThermostatConditionDialog(ThermostatCondition& condition, const Parts& parts,
                              QPushButton* picker);
    void fillQuantities();
    void pressQuantity(int position);
    // The value rollers, made afresh from the record.
    void fillRollers();
    void redraw();
    double& value(int which);

    ThermostatCondition& record_;
    std::shared_ptr<Item> thermostat_;
    QPushButton* thermostatButton_;
    QBoxLayout* quantityPlace_ = nullptr;
    ToggleButtons* quantities_ = nullptr;
    QLabel* quantityLabel_ = nullptr;
    LabelRoller* comparison_ = nullptr;
    QBoxLayout* valuesPlace_ = nullptr;
    QWidget* values_ = nullptr;
    LabelRoller* wholes_[2] = {};
    LabelRoller* tenths_[2] = {};
    QLabel* and_ = nullptr;
    NotChangedSlot* notChanged_ = nullptr;
};

} // namespace halvoro
