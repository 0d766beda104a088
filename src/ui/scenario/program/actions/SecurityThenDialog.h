#pragma once

#include "ui/scenario/program/ThenDialog.h"

namespace halvoro {

class SecurityChoice;
class ThenSecurity;

// Chooses the alarm panel (when the building has several) and whether the action arms, disarms
// or sounds it. Nothing is written while choosing: done asks the panel's code, and only a right
// code writes the mode and the panel and hands the record back. Done shows while there is a panel.
class SecurityThenDialog : public ThenDialog {
    Q_OBJECT
public:
    SecurityThenDialog(ThenSecurity& then, const Parts& parts);
    // min(0.9 W, 400) by min(0.9 H, 300).
    QSizeF dialogSize(QSizeF window) const override;
    SecurityChoice* choice() const { return choice_; }

protected:
    bool doneShown() const override;
    bool confirming() override;

private:
    ThenSecurity& record_;
    SecurityChoice* choice_;
};

} // namespace halvoro
