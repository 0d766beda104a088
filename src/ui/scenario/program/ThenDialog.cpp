/*
 * Holds the action record under edit and builds the callback that reports it.
 */
#include "ui/scenario/program/ThenDialog.h"

#include "core/model/scenario/program/Then.h"
#include "ui/scenario/program/ProgramDialogContext.h"

namespace halvoro {

ThenDialog::ThenDialog(Then& then, Parts parts, QWidget* body, Options options)
    : EntryDialog(body, std::move(options), std::move(parts.building), parts.context), then_(then),
      program_(std::move(parts.program)), onChanged_(std::move(parts.onChanged)) {}

std::function<void()> ThenDialog::handBack() {
    // Captures a copy of the callback and the record's address, not `this`, so running it needs no
    // live dialog.
    return [onChanged = onChanged_, record = &then_] {
        if (onChanged) onChanged(*record);
    };
}

} // namespace halvoro
