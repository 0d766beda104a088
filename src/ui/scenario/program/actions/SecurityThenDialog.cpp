/*
 * Joins an alarm panel and mode chooser to the action record. SecurityChoice holds the pending
 * panel and mode, starting from the record's values; this dialog gives it the mode texts, shows
 * done while it has a panel selected, and hands it the write to run once the confirmation
 * succeeds.
 */
#include "ui/scenario/program/actions/SecurityThenDialog.h"

#include "core/model/items/security/Security.h"
#include "core/model/scenario/program/actions/ThenSecurity.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/SecurityChoice.h"
#include "ui/toolkit/UiText.h"

#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

QStringList securityThenDialogModes(Language language) {
    return QStringList{
        textIn(language, "دزدگیر فعال شود", "Security be activated", "تفعيل الأمان"),
        textIn(language, "دزدگیر غیرفعال شود", "Security be deactivated", "إلغاء تفعيل الأمان"),
        textIn(language, "آژیر دزدگیر به صدا درآید", "Security horn be activated",
               "تفعيل صفارة الأمان")};
}

} // namespace

SecurityThenDialog::SecurityThenDialog(ThenSecurity& then, const Parts& parts)
    : ThenDialog(then, parts, new QWidget,
                 Options{.title = uiText(AppLocalizations(parts.context.language).security())}),
      record_(then),
      choice_(new SecurityChoice(parts.building, then.id, then.mode,
                                 securityThenDialogModes(parts.context.language), parts.context)) {
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(choice_);
    // A virtual call made while the base is under construction cannot reach this class's
    // doneShown(), so done is worked out here, once choice_ exists.
    refreshDone();
}

QSizeF SecurityThenDialog::dialogSize(QSizeF window) const {
    return {std::min(0.9 * window.width(), 400.0), std::min(0.9 * window.height(), 300.0)};
}

bool SecurityThenDialog::doneShown() const {
    return choice_ && choice_->selected() != nullptr;
}

bool SecurityThenDialog::confirming() {
    // The callback reads the mode and panel when it runs. It dereferences selected(), which relies
    // on doneShown() offering done only while there is a panel.
    return choice_->confirmed(*this, [this] {
        record_.mode = choice_->mode();
        record_.id = choice_->selected()->id;
    });
}

HALVORO_THEN_DIALOG(ThenSecurity, SecurityThenDialog);

} // namespace halvoro
