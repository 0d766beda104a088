#pragma once

#include "ui/scenario/program/conditions/ChoiceConditionDialog.h"

namespace halvoro {

class InputCondition;

// Chooses the digital input whose state a program watches, among the regions that hold an
// input, and that state; done shows at once and hands back what is there, also no input.
class InputConditionDialog : public ChoiceConditionDialog {
    Q_OBJECT
public:
    InputConditionDialog(InputCondition& condition, const Parts& parts);
};

} // namespace halvoro
