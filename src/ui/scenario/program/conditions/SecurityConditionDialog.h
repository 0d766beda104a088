#pragma once

#include "ui/scenario/program/ConditionDialog.h"

namespace halvoro {

class SecurityChoice;
class SecurityCondition;

// Chooses the alarm panel (when the building has several) and whether it is armed, disarmed or
// sounding. Nothing is written while choosing: done asks the panel's code, and only a right code
// writes the mode and the panel and hands the record back. Done shows while there is a panel.
class SecurityConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    SecurityConditionDialog(SecurityCondition& condition, const Parts& parts);
    // min(0.9 W, 400) by min(0.9 H, 300).
    QSizeF dialogSize(QSizeF window) const override;
    SecurityChoice* choice() const { return choice_; }

protected:
    bool doneShown() const override;
    bool confirming() override;

private:
    SecurityCondition& record_;
    SecurityChoice* choice_;
};

} // namespace halvoro
