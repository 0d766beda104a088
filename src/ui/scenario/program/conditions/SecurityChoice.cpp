/*
 * Builds the panel picker and the mode radio buttons, and holds back the caller's write until the
 * panel's code has been entered. The constructor settles selected_ and the checked row, which
 * later clicks change in memory without touching a record. confirmed() is meant to be called
 * twice: the first call opens the code pad and returns false, and the pad's callback runs the
 * write, sets accepted_ and confirms the dialog again, so that the second call returns true.
 */
#include "ui/scenario/program/conditions/SecurityChoice.h"

#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/security/LoginDialog.h"
#include "ui/scenario/program/EntryDialog.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

SecurityChoice::SecurityChoice(const std::shared_ptr<Building>& building, std::int64_t panelId,
                               std::int64_t mode, const QStringList& modes,
                               const ProgramDialogContext& context, QWidget* parent)
    : QWidget(parent), building_(building), context_(context) {
    const auto panels = building_->getSecurities();
    // Ids below 1 never match, so a record without a panel falls through to the first panel in the
    // list. With an empty list selected_ stays null and confirmed() refuses.
    const auto held = std::find_if(panels.begin(), panels.end(), [panelId](const auto& panel) {
        return panelId >= 1 && panel && panel->id == panelId;
    });
    if (held != panels.end())
        selected_ = *held;
    else if (!panels.empty())
        selected_ = panels.front();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    const Language language = context.language;
    const QString selectText =
        textIn(language, "انتخاب دزدگیر", "Select the security", "اختر نظام الأمان");
    if (panels.size() > 1) {
        panelLine_ = new QLabel(selectText);
        column->addWidget(panelLine_);
        panelButton_ = new QPushButton(itemNameText(*selected_));
        context.theme.simpleButtonStyle.applyTo(*panelButton_);
        connect(panelButton_, &QPushButton::clicked, this, [this, selectText] {
            const auto listed = building_->getSecurities();
            std::vector<std::shared_ptr<Item>> items(listed.begin(), listed.end());
            pickItem(
                this, selectText, std::move(items), itemTitleText,
                [this](const std::shared_ptr<Item>& item) {
                    // The picker hands back a plain Item, so the building's current list is
                    // searched for the same object to get it as a Security. If the panel has left
                    // the list meanwhile, the earlier selection stays.
                    for (const auto& panel : building_->getSecurities())
                        if (panel == item) {
                            selected_ = panel;
                            panelButton_->setText(itemNameText(*selected_));
                        }
                },
                context_.theme);
        });
        column->addWidget(panelButton_);
    }
    modes_ = new QButtonGroup(this);
    // Modes count from 1 and rows from 0: mode 1 gives row 0, mode 3 gives row 2, and 0 or 7 gives
    // row 2 as well.
    const int chosen = mode >= 1 && mode <= 3 ? int(mode) - 1 : 2;
    for (int position = 0; position < modes.size(); ++position) {
        auto* row = new QRadioButton(modes.at(position));
        // The row's position is its id in the group; mode() and modeButton() both depend on this.
        modes_->addButton(row, position);
        row->setChecked(position == chosen);
        column->addWidget(row);
    }
    column->addStretch(1);
}

std::int64_t SecurityChoice::mode() const {
    // checkedId() is -1 when no row is checked, which the max turns into row 0 and so mode 1. Row
    // 2 gives mode 3.
    return std::max(modes_->checkedId(), 0) + 1;
}

QRadioButton* SecurityChoice::modeButton(int position) const {
    return qobject_cast<QRadioButton*>(modes_->button(position));
}

bool SecurityChoice::confirmed(EntryDialog& dialog, std::function<void()> write) {
    if (accepted_) return true;
    if (!selected_) return false;
    LoginDialog::Options options;
    options.title = textIn(context_.language, "رمز امنیتی را وارد کنید", "Enter Security Password",
                           "أدخل كلمة المرور الأمنية");
    options.onResult = [this, over = QPointer<EntryDialog>(&dialog),
                        write = std::move(write)](bool right) {
        // The QPointer is null if the dialog was destroyed while the pad was open; then nothing is
        // written.
        if (!right || !over) return;
        write();
        // This has to be set before confirm(), which leads back into confirmed(); otherwise a
        // second pad would open instead of the dialog finishing.
        accepted_ = true;
        over->confirm();
    };
    DialogRoute::open(&dialog,
                      new LoginDialog(std::move(options), selected_, building_, context_.snackbar,
                                      AppLocalizations(context_.language), context_.theme));
    return false;
}

} // namespace halvoro
