/*
 * Finds a program record's dialog by expanding the tables of ProgramDialogList.h into chains of
 * `if` statements. The `hasDialog` overloads test a record's class, the two named lookups compare
 * a class name without needing a record, and the last two functions build the dialog. In each, the
 * first matching line returns, so table order would matter if one listed class derived from
 * another.
 */
#include "ui/scenario/program/ProgramDialogs.h"

namespace halvoro {

// Each expansion below tries the table's lines in order; a table of comments alone expands to
// nothing, and every record then has no dialog.

bool hasDialog(const SmartScenarioCondition& condition) {
#define HALVORO_CONDITION_DIALOG_HELD(Record, Dialog)                                              \
    if (program_dialogs::is##Record(condition)) return true;
    HALVORO_CONDITION_DIALOGS(HALVORO_CONDITION_DIALOG_HELD)
#undef HALVORO_CONDITION_DIALOG_HELD
    static_cast<void>(condition);
    return false;
}

bool hasDialog(const Then& then) {
#define HALVORO_THEN_DIALOG_HELD(Record, Dialog)                                                   \
    if (program_dialogs::is##Record(then)) return true;
    HALVORO_THEN_DIALOGS(HALVORO_THEN_DIALOG_HELD)
#undef HALVORO_THEN_DIALOG_HELD
    static_cast<void>(then);
    return false;
}

bool hasConditionDialog(std::string_view record) {
// `#Record` turns the table's class name into text, and the whole name must match: "KeyCondition"
// passes the TimeCondition and SensorCondition lines and returns true at its own, while "Key"
// returns false.
#define HALVORO_CONDITION_DIALOG_NAMED(Record, Dialog)                                             \
    if (record == #Record) return true;
    HALVORO_CONDITION_DIALOGS(HALVORO_CONDITION_DIALOG_NAMED)
#undef HALVORO_CONDITION_DIALOG_NAMED
    static_cast<void>(record);
    return false;
}

bool hasThenDialog(std::string_view record) {
#define HALVORO_THEN_DIALOG_NAMED(Record, Dialog)                                                  \
    if (record == #Record) return true;
    HALVORO_THEN_DIALOGS(HALVORO_THEN_DIALOG_NAMED)
#undef HALVORO_THEN_DIALOG_NAMED
    static_cast<void>(record);
    return false;
}

ConditionDialog* conditionDialog(SmartScenarioCondition& condition,
                                 const ConditionDialog::Parts& parts) {
// `dialogOf` returns null for a record of another class, so a failed line constructs nothing and
// the chain goes on. At most one dialog is made per call.
#define HALVORO_CONDITION_DIALOG_MADE(Record, Dialog)                                              \
    if (ConditionDialog* dialog = program_dialogs::dialogOf##Record(condition, parts))             \
        return dialog;
    HALVORO_CONDITION_DIALOGS(HALVORO_CONDITION_DIALOG_MADE)
#undef HALVORO_CONDITION_DIALOG_MADE
    static_cast<void>(condition);
    // With an empty table the parameters would go unused; these casts keep the compiler from
    // warning about it.
    static_cast<void>(parts);
    return nullptr;
}

ThenDialog* thenDialog(Then& then, const ThenDialog::Parts& parts) {
// The function names come from the record, not the dialog, which lets ThenMusic and ThenVolume
// share MusicThenDialog.
#define HALVORO_THEN_DIALOG_MADE(Record, Dialog)                                                   \
    if (ThenDialog* dialog = program_dialogs::dialogOf##Record(then, parts)) return dialog;
    HALVORO_THEN_DIALOGS(HALVORO_THEN_DIALOG_MADE)
#undef HALVORO_THEN_DIALOG_MADE
    static_cast<void>(then);
    static_cast<void>(parts);
    return nullptr;
}

} // namespace halvoro
