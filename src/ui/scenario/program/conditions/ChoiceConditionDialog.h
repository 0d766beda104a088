#pragma once

#include "ui/scenario/program/ConditionDialog.h"
#include "ui/scenario/program/conditions/EntryControls.h"

namespace halvoro {

class KSTimeCondition;

// The dialog of a state kind that watches one item chosen region by region (a switchable item, a
// key, an input): the regions' drop-down over the rows (ChoiceRows), and for a trigger the
// not-changed-within control, enabled once an item is chosen.
class ChoiceConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    // min(0.5 W, 400) by min(0.8 H, 800).
    QSizeF dialogSize(QSizeF window) const override;
    ChoiceRows* choice() const { return choice_; }
    // The not-changed-within control; null unless the record is a trigger.
    NotChangeInCertainTimeWidget* notChanged() const;

protected:
    ChoiceConditionDialog(SmartScenarioCondition& condition, KSTimeCondition& timed,
                          const Parts& parts, const QString& title, ChoiceRows::Parts rows);

private:
    void changed();

    ChoiceRows* choice_ = nullptr;
    NotChangedSlot* notChanged_ = nullptr;
};

} // namespace halvoro
