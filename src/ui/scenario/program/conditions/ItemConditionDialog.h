#pragma once

#include "ui/scenario/program/conditions/ChoiceConditionDialog.h"

namespace halvoro {

class ItemCondition;

// Chooses the switchable item (own or shared, a dot marking the shared) whose state a program
// watches, region by region, and that state; done shows once an item is chosen.
class ItemConditionDialog : public ChoiceConditionDialog {
    Q_OBJECT
public:
    ItemConditionDialog(ItemCondition& condition, const Parts& parts);

protected:
    bool doneShown() const override;

private:
    ItemCondition& record_;
};

} // namespace halvoro
