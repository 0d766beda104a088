/*
 * Sets up the shared choice dialog for switchable items and ties Done to an item having been
 * chosen. The accessors work on the condition itself, so doneShown() sees a choice as soon as the
 * rows have written it.
 */
#include "ui/scenario/program/conditions/ItemConditionDialog.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/program/conditions/ItemCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/toolkit/UiText.h"

namespace halvoro {
// The building's regions go in unfiltered, so one without a switchable item is listed too. The
// state is a number here: only 1 reads as on, and setting it stores 1 or 0.
ItemConditionDialog::ItemConditionDialog(ItemCondition& condition, const Parts& parts)
    : ChoiceConditionDialog(condition, condition, parts,
                            textIn(parts.context.language, "تغییر وضعیت آیتم", "Item status change",
                                   "تغيير حالة العنصر"),
                            ChoiceRows::Parts{
                                .theme = parts.context.theme,
                                .regions = parts.building->regions,
                                .candidates = switchableItems(*parts.building),
                                .chosen = [&condition] { return condition.id; },
                                .choose = [&condition](std::int64_t id) { condition.id = id; },
                                .isOn = [&condition] { return condition.st == 1; },
                                .setOn = [&condition](bool on) { condition.st = on ? 1 : 0; },
                                .sharedDot = true,
                            }),
      record_(condition) {
    // While the base constructor runs, virtual calls do not reach this class's doneShown() and
    // `record_` is not yet bound, so Done is refreshed once both are ready.
    refreshDone();
}

bool ItemConditionDialog::doneShown() const {
    return record_.id != 0;
}

HALVORO_CONDITION_DIALOG(ItemCondition, ItemConditionDialog);

} // namespace halvoro
