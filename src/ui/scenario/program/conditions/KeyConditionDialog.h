#pragma once

#include "ui/scenario/program/conditions/ChoiceConditionDialog.h"

namespace halvoro {

class KeyCondition;

// Chooses the wall key whose state a program watches, among the regions that hold a key, and
// that state; done shows at once, also before a key is chosen.
class KeyConditionDialog : public ChoiceConditionDialog {
    Q_OBJECT
public:
    KeyConditionDialog(KeyCondition& condition, const Parts& parts);
};

} // namespace halvoro
