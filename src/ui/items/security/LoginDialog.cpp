/*
 * Asks for an alarm panel code on a masked four-digit keypad and compares it with one panel user's
 * code. returnResult takes the typed code and hands it to check, which picks the user and
 * deciphers the stored code; the three possible answers decide whether the dialog closes, warns or
 * does nothing.
 */
#include "ui/items/security/LoginDialog.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/model/session/SessionContext.h"
#include "core/support/Snackbar.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QPushButton>

#include <algorithm>

namespace halvoro {
namespace {

QPushButton* changePasswordButton(const LoginDialog::Options& options, const Building& building,
                                  const AppLocalizations& texts, const ThemeColors& theme) {
    // Null means no button below the keypad.
    if (!options.showChangePassword || building.isEmployee()) return nullptr;
    QPushButton* button =
        messageBox::button(uiText(texts.changePassword()), theme.simpleButtonStyle);
    // Copies the callback, since the button outlives the options passed in.
    QObject::connect(button, &QPushButton::clicked, button, [run = options.onChangePassword] {
        if (run) run();
    });
    return button;
}

} // namespace

LoginDialog::LoginDialog(Options options, const std::shared_ptr<Security>& security,
                         const std::shared_ptr<Building>& building, const Snackbar& snackbar,
                         const AppLocalizations& texts, const ThemeColors& theme)
    : KeypadDialog({.size = QSizeF(400, 600),
                    .title = options.title,
                    .prompt = {},
                    .prefix = {},
                    .maxLength = 4,
                    .below = changePasswordButton(options, *building, texts, theme),
                    // The panel code is never shown.
                    .masked = true},
                   theme),
      onResult_(std::move(options.onResult)), security_(security), building_(building),
      snackbar_(snackbar), texts_(texts) {}

LoginDialog::Check LoginDialog::check(Security& security, const Building& building,
                                      const QString& code) {
    security.fillOptions();
    const User* account = building.context ? building.context->user() : nullptr;
    const bool employee = building.isEmployee();
    // Without a signed-in account there is no comparison, not even for support staff.
    if (!account) return Check::NoCode;
    const auto& users = security.users;
    const auto match = std::find_if(users.begin(), users.end(), [&](const SecurityUser& user) {
        return employee ? user.isAdmin == 1 : user.userId == account->id;
    });
    if (match == users.end()) return Check::NoCode;
    const std::optional<std::string> password = match->decryptedPassword(building);
    // An empty stored code counts as none; otherwise an empty entry would equal it and be right.
    if (!password || password->empty()) return Check::NoCode;
    return code.toStdString() == *password ? Check::Right : Check::Wrong;
}

void LoginDialog::returnResult(const QString& code) {
    const std::shared_ptr<Security> security = security_.lock();
    const std::shared_ptr<Building> building = building_.lock();
    // If a synchronisation has dropped the panel or building, the entry is ignored and the dialog
    // stays open.
    if (!security || !building) return;
    switch (check(*security, *building, code)) {
    case Check::Right:
        // The callback is copied because it runs once the dialog has closed. It gets true or is
        // not called at all; a wrong code never reports false.
        DialogRoute::closeThen(this, [onResult = onResult_] {
            if (onResult) onResult(true);
        });
        return;
    case Check::Wrong:
        snackbar_.displaySnackbar(std::string(texts_.warning()),
                                  std::string(texts_.passwordIsNotCorrect()));
        return;
    case Check::NoCode:
        return;
    }
}

} // namespace halvoro
