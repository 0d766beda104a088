#include "ui/scenario/program/ConditionDialog.h"

#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"

namespace halvoro {

ConditionDialog::ConditionDialog(SmartScenarioCondition& condition, Parts parts, QWidget* body,
                                 Options options)
    : EntryDialog(body, std::move(options), std::move(parts.building), parts.context),
      condition_(condition), trigger_(parts.trigger), onChanged_(std::move(parts.onChanged)) {}

std::function<void()> ConditionDialog::handBack() {
    // The record outlives the dialog; the callback is copied, as the dialog goes first.
    return [onChanged = onChanged_, record = &condition_] {
        if (onChanged) onChanged(*record);
    };
}

} // namespace halvoro
