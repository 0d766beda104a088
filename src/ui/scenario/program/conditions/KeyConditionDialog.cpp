/*
 * Offers the building's keys, and only the regions where one lies, in the shared choice dialog. It
 * adds no behaviour of its own: the accessors passed to the base are the whole link between the
 * rows and the condition.
 */
#include "ui/scenario/program/conditions/KeyConditionDialog.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/program/conditions/KeyCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/toolkit/UiText.h"

namespace halvoro {

// Each accessor holds a reference to `condition`, which must stay alive as long as the dialog, and
// changes made through them reach it at once.
KeyConditionDialog::KeyConditionDialog(KeyCondition& condition, const Parts& parts)
    : ChoiceConditionDialog(
          condition, condition, parts, textIn(parts.context.language, "کلید", "Key", "مفتاح"),
          ChoiceRows::Parts{
              .theme = parts.context.theme,
              .regions = regionsHolding(*parts.building, parts.building->getKeys()),
              .candidates = parts.building->getKeys(),
              .chosen = [&condition] { return condition.id; },
              .choose = [&condition](std::int64_t id) { condition.id = id; },
              .isOn = [&condition] { return condition.st; },
              .setOn = [&condition](bool on) { condition.st = on; },
          }) {}

HALVORO_CONDITION_DIALOG(KeyCondition, KeyConditionDialog);

} // namespace halvoro
