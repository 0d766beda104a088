#pragma once

#include "ui/scenario/program/ConditionDialog.h"

#include <memory>

class QLabel;
class QPushButton;
class QSlider;

namespace halvoro {

class Item;
class LuxCondition;
class NotChangedSlot;
class NotChangeInCertainTimeWidget;
class ToggleButtons;

// A lux meter's light above or below a threshold of 0 to 100 %: the meter in the header (a new
// record takes the building's first at once), more or less than, and the threshold's slider.
class LuxConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    LuxConditionDialog(LuxCondition& condition, const Parts& parts);
    // min(W / 2, 400) by min(0.8 H, 250).
    QSizeF dialogSize(QSizeF window) const override;

    const std::shared_ptr<Item>& selectedLuxMeter() const { return meter_; }
    QPushButton* meterButton() const { return meterButton_; }
    ToggleButtons* comparison() const { return comparison_; }
    QSlider* slider() const { return slider_; }
    QLabel* luxLabel() const { return luxLabel_; }
    NotChangeInCertainTimeWidget* notChanged() const;
    void pickMeter(const std::shared_ptr<Item>& meter);

private:
    LuxConditionDialog(LuxCondition& condition, const Parts& parts, QPushButton* picker);
    void redraw();

    LuxCondition& record_;
    std::shared_ptr<Item> meter_;
    QPushButton* meterButton_;
    ToggleButtons* comparison_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* luxLabel_ = nullptr;
    NotChangedSlot* notChanged_ = nullptr;
};

} // namespace halvoro
