#pragma once

// A program record's dialog by its class, as ProgramDialogList.h lists them. The model makes no
// dialog (layers look down), so a record's "dialog" is this lookup.

#include "ui/scenario/program/ConditionDialog.h"
#include "ui/scenario/program/ProgramDialogList.h"
#include "ui/scenario/program/ThenDialog.h"

#include <string_view>
#include <type_traits>

namespace halvoro {

class SmartScenarioCondition;
class Then;

namespace program_dialogs {

// Each line's two functions, declared from the table and defined in the dialog's .cpp by one
// line: whether a record is of the line's class, and its dialog on it (null for another class).
#define HALVORO_CONDITION_DIALOG_DECLARED(Record, Dialog)                                          \
    bool is##Record(const SmartScenarioCondition& condition);                                      \
    ConditionDialog* dialogOf##Record(SmartScenarioCondition& condition,                           \
                                      const ConditionDialog::Parts& parts);
HALVORO_CONDITION_DIALOGS(HALVORO_CONDITION_DIALOG_DECLARED)
#undef HALVORO_CONDITION_DIALOG_DECLARED
#define HALVORO_THEN_DIALOG_DECLARED(Record, Dialog)                                               \
    bool is##Record(const Then& then);                                                             \
    ThenDialog* dialogOf##Record(Then& then, const ThenDialog::Parts& parts);
HALVORO_THEN_DIALOGS(HALVORO_THEN_DIALOG_DECLARED)
#undef HALVORO_THEN_DIALOG_DECLARED

} // namespace program_dialogs

// Whether the kind of the record has a dialog.
bool hasDialog(const SmartScenarioCondition& condition);
bool hasDialog(const Then& then);
// Whether the kind whose record class is named `record` (as the kinds' tables name it) has one.
bool hasConditionDialog(std::string_view record);
bool hasThenDialog(std::string_view record);
// The dialog of the record's kind on the record, not yet shown; null for a kind without one.
ConditionDialog* conditionDialog(SmartScenarioCondition& condition,
                                 const ConditionDialog::Parts& parts);
ThenDialog* thenDialog(Then& then, const ThenDialog::Parts& parts);

} // namespace halvoro

// Defines the table's two functions of the condition kind `Record`, whose dialog is `Dialog`;
// written once in the dialog's .cpp, inside namespace halvoro, after including the record's and
// the dialog's headers, and followed by a semicolon.
#define HALVORO_CONDITION_DIALOG(Record, Dialog)                                                   \
    bool program_dialogs::is##Record(const SmartScenarioCondition& condition) {                    \
        return dynamic_cast<const Record*>(&condition) != nullptr;                                 \
    }                                                                                              \
    ConditionDialog* program_dialogs::dialogOf##Record(SmartScenarioCondition& condition,          \
                                                       const ConditionDialog::Parts& parts) {      \
        static_assert(std::is_base_of_v<ConditionDialog, Dialog>,                                  \
                      #Dialog " does not derive from ConditionDialog");                            \
        auto* record = dynamic_cast<Record*>(&condition);                                          \
        return record ? new Dialog(*record, parts) : nullptr;                                      \
    }                                                                                              \
    static_assert(true)

// The same for the action kind `Record`.
#define HALVORO_THEN_DIALOG(Record, Dialog)                                                        \
    bool program_dialogs::is##Record(const Then& then) {                                           \
        return dynamic_cast<const Record*>(&then) != nullptr;                                      \
    }                                                                                              \
    ThenDialog* program_dialogs::dialogOf##Record(Then& then, const ThenDialog::Parts& parts) {    \
        static_assert(std::is_base_of_v<ThenDialog, Dialog>,                                       \
                      #Dialog " does not derive from ThenDialog");                                 \
        auto* record = dynamic_cast<Record*>(&then);                                               \
        return record ? new Dialog(*record, parts) : nullptr;                                      \
    }                                                                                              \
    static_assert(true)
