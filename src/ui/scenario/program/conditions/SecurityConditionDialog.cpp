/*
 * Places a SecurityChoice in a condition dialog and copies its result into the SecurityCondition
 * once the code has been accepted. The record's id and mode only seed the choice when the dialog
 * opens. Pressing done goes through confirming() to the choice, which calls back with the write
 * when the code is right.
 */
#include "ui/scenario/program/conditions/SecurityConditionDialog.h"

#include "core/model/items/security/Security.h"
#include "core/model/scenario/program/conditions/SecurityCondition.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/SecurityChoice.h"
#include "ui/toolkit/UiText.h"

#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

// The order matters: the text at index i belongs to mode i + 1, so the third row stands for mode
// 3.
QStringList securityConditionDialogModes(Language language) {
    return QStringList{
        textIn(language, "اگر دزدگیر فعال شد", "If security is activated", "إذا تم تفعيل الأمان"),
        textIn(language, "اگر دزدگیر غیرفعال شد", "If security is deactivated",
               "إذا تم إلغاء تفعيل الأمان"),
        textIn(language, "اگر آژیر دزدگیر به صدا درآمد", "If the security horn is activated",
               "إذا تم تفعيل صفارة الأمان")};
}

} // namespace

SecurityConditionDialog::SecurityConditionDialog(SecurityCondition& condition, const Parts& parts)
    : ConditionDialog(condition, parts, new QWidget,
                      Options{.title = textIn(parts.context.language, "وضعیت دزدگیر",
                                              "Security status", "حالة الأمان")}),
      record_(condition),
      choice_(new SecurityChoice(parts.building, condition.id, condition.mode,
                                 securityConditionDialogModes(parts.context.language),
                                 parts.context)) {
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(choice_);
    // Called once choice_ exists, since doneShown() takes its answer from the choice's selected
    // panel.
    refreshDone();
}

QSizeF SecurityConditionDialog::dialogSize(QSizeF window) const {
    return {std::min(0.9 * window.width(), 400.0), std::min(0.9 * window.height(), 300.0)};
}

bool SecurityConditionDialog::doneShown() const {
    return choice_ && choice_->selected() != nullptr;
}

bool SecurityConditionDialog::confirming() {
    // The mode and the panel are read when the callback runs, not when done is pressed. selected()
    // can be dereferenced there because confirmed() returns before opening the pad when no panel
    // is selected.
    return choice_->confirmed(*this, [this] {
        record_.mode = choice_->mode();
        record_.id = choice_->selected()->id;
    });
}

HALVORO_CONDITION_DIALOG(SecurityCondition, SecurityConditionDialog);

} // namespace halvoro
