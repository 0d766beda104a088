/*
 * Supplies the shared choice dialog with the building's inputs, the regions holding them, and
 * accessors that read and write the condition directly. The choosing itself happens in the base
 * class and its rows.
 */
#include "ui/scenario/program/conditions/InputConditionDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/input/HvInput.h"
#include "core/model/scenario/program/conditions/InputCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/toolkit/UiText.h"

namespace halvoro {
namespace {

// Copies the inputs into the vector of Item pointers that the rows take. The local keeps both
// iterators on one container, which two separate calls to getInputs() would not guarantee.
std::vector<std::shared_ptr<Item>> inputItems(const Building& building) {
    const auto inputs = building.getInputs();
    return {inputs.begin(), inputs.end()};
}

} // namespace

// The accessors capture `condition` by reference, so it must outlive the dialog.
InputConditionDialog::InputConditionDialog(InputCondition& condition, const Parts& parts)
    : ChoiceConditionDialog(
          condition, condition, parts,
          textIn(parts.context.language, "وضعیت ورودی", "Input status", "Input status"),
          ChoiceRows::Parts{
              .theme = parts.context.theme,
              .regions = regionsHolding(*parts.building, inputItems(*parts.building)),
              .candidates = inputItems(*parts.building),
              .chosen = [&condition] { return condition.id; },
              .choose = [&condition](std::int64_t id) { condition.id = id; },
              .isOn = [&condition] { return condition.st; },
              .setOn = [&condition](bool on) { condition.st = on; },
          }) {}

HALVORO_CONDITION_DIALOG(InputCondition, InputConditionDialog);

} // namespace halvoro
