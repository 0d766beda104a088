#pragma once

#include "ui/scenario/program/ConditionDialog.h"

#include <vector>

class QPushButton;

namespace halvoro {

class FireDetectorCondition;

// Chooses the fire detector whose alarm a program watches: tapping one confirms at once; there
// is no done button. Persian in every language.
class FireDetectorConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    FireDetectorConditionDialog(FireDetectorCondition& condition, const Parts& parts);
    // 400 by 500.
    QSizeF dialogSize(QSizeF window) const override;
    // One per fire detector of the building, in item order.
    const std::vector<QPushButton*>& detectors() const { return detectors_; }

private:
    FireDetectorCondition& record_;
    std::vector<QPushButton*> detectors_;
};

} // namespace halvoro
