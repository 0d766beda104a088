#pragma once

#include "ui/scenario/program/ConditionDialog.h"

#include <memory>

class QLabel;

namespace halvoro {

class ChoiceCard;
class Item;
class NotChangedSlot;
class NotChangeInCertainTimeWidget;
class PowerSensorCondition;
class SegmentedSwitch;

// A power source connected or cut: the source's card, the two states and the sentence of what
// is watched; a new record takes the building's first source at once. Done shows once the record
// names a source. Persian in every language.
class PowerSensorConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    PowerSensorConditionDialog(PowerSensorCondition& condition, const Parts& parts);
    // min(0.9 W, 400) by min(0.8 H, 500).
    QSizeF dialogSize(QSizeF window) const override;

    const std::shared_ptr<Item>& selectedPowerSensor() const { return sensor_; }
    ChoiceCard* sourceCard() const { return sourceCard_; }
    SegmentedSwitch* stateSwitch() const { return state_; }
    QLabel* summary() const { return summary_; }
    NotChangeInCertainTimeWidget* notChanged() const;
    void pickSensor(const std::shared_ptr<Item>& sensor);

protected:
    bool doneShown() const override;

private:
    void redraw();

    PowerSensorCondition& record_;
    std::shared_ptr<Item> sensor_;
    ChoiceCard* sourceCard_ = nullptr;
    SegmentedSwitch* state_ = nullptr;
    QLabel* summary_ = nullptr;
    NotChangedSlot* notChanged_ = nullptr;
};

} // namespace halvoro
