#pragma once

#include "ui/scenario/program/ConditionDialog.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace halvoro {

class Item;
class MultiMeterCondition;
class NotChangedSlot;
class NotChangeInCertainTimeWidget;
class ToggleButtons;

// Compares a multimeter's reading with one value or a range: the meter in the header, the
// comparison as buttons, the values typed with at most two decimals and no sign, and the meter's
// unit. The values go into the record on done, from their fields (the hidden second one too).
class MultiMeterConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    // What a value field keeps of `text`: a comma made a point, then the leading digits with at
    // most one point and two digits after it.
    static QString valueText(QString text);

    MultiMeterConditionDialog(MultiMeterCondition& condition, const Parts& parts);
    // min(0.5 W, 400) by min(0.8 H, 250).
    QSizeF dialogSize(QSizeF window) const override;

    const std::shared_ptr<Item>& selectedMeter() const { return meter_; }
    QPushButton* meterButton() const { return meterButton_; }
    ToggleButtons* comparisons() const { return comparisons_; }
    QLineEdit* valueField(int which) const { return fields_[which]; }
    QLabel* andLabel() const { return and_; }
    QLabel* unitLabel() const { return unit_; }
    NotChangeInCertainTimeWidget* notChanged() const;
    void pickMeter(const std::shared_ptr<Item>& meter);

protected:
    bool confirming() override;

private:
    MultiMeterConditionDialog(MultiMeterCondition& condition, const Parts& parts,
                              QPushButton* picker);
    void redraw();

    MultiMeterCondition& record_;
    std::shared_ptr<Item> meter_;
    QPushButton* meterButton_;
    ToggleButtons* comparisons_ = nullptr;
    QLineEdit* fields_[2] = {};
    QLabel* and_ = nullptr;
    QLabel* unit_ = nullptr;
    NotChangedSlot* notChanged_ = nullptr;
};

} // namespace halvoro
