/*
 * Replaces a panel's code by way of a code sent to the user. ask() requests that code and, once
 * the server agrees, closes the dialog it was called from and opens this one in its place. Each
 * entry on the keypad goes to entered(), which stores it, advances the step and calls showStep()
 * for the next keypad. The third entry must match the second before the change is sent. On success
 * the building page is reopened.
 */
#include "ui/items/security/SecurityRecoverPasswordDialog.h"

#include "core/services/building/AlarmPanelRequests.h"
#include "core/support/Snackbar.h"
#include "ui/items/security/SecurityScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/Keypad.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr int kSteps = 3;
constexpr int kSentCodeDigits = 5;
constexpr int kPanelCodeDigits = 4;

BaseDialogStructure::Options frame(Language language, QLabel* progress) {
    BaseDialogStructure::Options options;
    options.title =
        textIn(language, "بازیابی کلمه عبور", "Recover Password", "استعادة كلمة المرور");
    options.leftBar = {progress};
    options.portraitSize = QSizeF(500, 600);
    options.landscapeSize = QSizeF(500, 600);
    return options;
}

} // namespace

// The body and the progress label are made first because the base class takes both before this
// class's own members are initialised.
SecurityRecoverPasswordDialog::SecurityRecoverPasswordDialog(const SecurityScreens& screens,
                                                             std::int64_t buildingId,
                                                             std::int64_t panelId)
    : SecurityRecoverPasswordDialog(screens, buildingId, panelId, new QWidget, new QLabel) {}

SecurityRecoverPasswordDialog::SecurityRecoverPasswordDialog(const SecurityScreens& screens,
                                                             std::int64_t buildingId,
                                                             std::int64_t panelId, QWidget* body,
                                                             QLabel* progress)
    : BaseDialogStructure(body, frame(screens.dialogs.language, progress), screens.dialogs.theme),
      screens_(screens), buildingId_(buildingId), panelId_(panelId), progress_(progress),
      prompt_(messageBox::message({}, screens.dialogs.theme.textColor)),
      column_(new QVBoxLayout(body)) {
    const Language language = screens.dialogs.language;
    prompts_[0] =
        textIn(language, "کد ارسال شده را وارد کنید", "Enter sent code", "أدخل الرمز المرسل");
    prompts_[1] = textIn(language, "کلمه عبور جدید را وارد کنید", "Enter new password",
                         "أدخل كلمة المرور الجديدة");
    prompts_[2] = textIn(language, "کلمه عبور جدید را مجددا وارد کنید", "Enter new password again",
                         "أدخل كلمة المرور الجديدة مرة أخرى");
    progress_->setStyleSheet(QStringLiteral("color: %1; font-size: 18px;")
                                 .arg(cssColor(screens.dialogs.theme.textColor)));
    column_->setContentsMargins(16, 0, 16, 16);
    column_->addWidget(prompt_);
    showStep();
}

void SecurityRecoverPasswordDialog::ask(const SecurityScreens& screens, std::int64_t buildingId,
                                        std::int64_t panelId, QWidget* asking) {
    // The reply comes later. If the asking dialog has closed by then, nothing happens, and a
    // refusal is not shown either.
    const QPointer<QWidget> giving(asking);
    AlarmPanelRequests({screens.server, screens.flows})
        .askCodeChange(buildingId, panelId, [&screens, buildingId, panelId, giving](bool sent) {
            if (!giving) return;
            if (!sent) return screens.refused();
            // Read before closing, since the dialog and its link to the parent may be gone
            // afterwards. The recovery opens over this parent once the close is done, if the
            // parent still exists.
            QWidget* under = giving->window()->parentWidget();
            DialogRoute::closeThen(
                giving, [&screens, buildingId, panelId, over = QPointer<QWidget>(under)] {
                    if (over)
                        DialogRoute::open(
                            over, new SecurityRecoverPasswordDialog(screens, buildingId, panelId));
                });
        });
}

QString SecurityRecoverPasswordDialog::progress() const {
    return progress_->text();
}

QString SecurityRecoverPasswordDialog::prompt() const {
    return prompt_->text();
}

// Draws the current step; step_ must be 1 to 3, as it indexes the prompts from zero. The old
// keypad is released with deleteLater() because this usually runs inside that keypad's own result
// callback, and deleting it at once would destroy the callback while it runs.
void SecurityRecoverPasswordDialog::showStep() {
    const Language language = screens_.dialogs.language;
    progress_->setText(QString::number(step_) + textIn(language, " از ", " of ", " من ") +
                       QString::number(kSteps));
    prompt_->setText(prompts_[step_ - 1]);
    // Every step starts with an empty entry of its own length; a code typed is never shown.
    if (keypad_) keypad_->deleteLater();
    // Step 1 takes five digits with masking off, steps 2 and 3 take four with masking on.
    keypad_ = new Keypad({.onResult = [this](const QString& entry) { entered(entry); },
                          .maxLength = step_ == 1 ? kSentCodeDigits : kPanelCodeDigits,
                          .prefix = {},
                          .masked = step_ != 1});
    column_->addWidget(keypad_, 1);
    keypad_->setFocus();
}

// Moves the step before showStep(), which reads it for the prompt, the length and the masking.
void SecurityRecoverPasswordDialog::entered(const QString& entry) {
    if (step_ == 1) {
        verification_ = entry;
        step_ = 2;
        return showStep();
    }
    if (step_ == 2) {
        password_ = entry;
        step_ = 3;
        return showStep();
    }
    const Language language = screens_.dialogs.language;
    // The step and the first entry are kept on a mismatch: after 1234 and then 1243 the warning
    // shows, a fresh keypad opens at step 3, and 1234 is then accepted.
    if (entry != password_) {
        screens_.dialogs.snackbar.displaySnackbar(
            textIn(language, "اخطار", "Warning", "تحذير").toStdString(),
            textIn(language, "کلمه عبور و تکرار آن یکسان نیستند",
                   "The two passwords are not the same", "كلمتا المرور غير متطابقتين")
                .toStdString());
        return showStep();
    }
    // The dialog may close before the server answers, so the callback captures the screens and the
    // building id instead of reading them through the dialog.
    const QPointer<SecurityRecoverPasswordDialog> self(this);
    AlarmPanelRequests({screens_.server, screens_.flows})
        .changeCode(buildingId_, panelId_, verification_.toStdString(), password_.toStdString(),
                    [self, &screens = screens_, buildingId = buildingId_](bool changed) {
                        if (!changed) {
                            // A refusal matters only to a user still looking at the dialog.
                            // Success below is handled without this check, as the code has changed
                            // whether or not the dialog is open.
                            if (self) screens.refused();
                            return;
                        }
                        screens.reopenBuilding(buildingId);
                    });
}

} // namespace halvoro
