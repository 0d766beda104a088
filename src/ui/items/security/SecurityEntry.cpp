/*
 * Leads the user from a building to the dialog of one alarm panel. start() settles which panel is
 * meant, directly or through a picker, and askCode() opens the login dialog for it. A right code
 * opens the SecurityDialog; the login's change button leads to the recovery of the code instead.
 * The callbacks run after these functions have returned, so they hold windows through QPointer and
 * refer to the screens, which must outlive the dialogs.
 */
#include "ui/items/security/SecurityEntry.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "ui/items/security/LoginDialog.h"
#include "ui/items/security/SecurityDialog.h"
#include "ui/items/security/SecurityRecoverPasswordDialog.h"
#include "ui/items/security/SecurityScreens.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QPointer>

#include <algorithm>

namespace halvoro {

std::vector<std::shared_ptr<Security>> SecurityEntry::panelsFor(const Building& building) {
    // Without a context or a signed-in user nobody can be listed, so only the employee check can
    // let a panel through.
    const User* account = building.context ? building.context->user() : nullptr;
    const bool employee = building.isEmployee();
    std::vector<std::shared_ptr<Security>> panels;
    for (const auto& panel : building.getSecurities()) {
        // Null entries are dropped here, so callers may dereference every panel they get.
        if (!panel) continue;
        const auto& users = panel->fillOptions().users;
        const bool listed =
            account && std::any_of(users.begin(), users.end(), [account](const SecurityUser& user) {
                return user.userId == account->id;
            });
        if (employee || listed) panels.push_back(panel);
    }
    return panels;
}

void SecurityEntry::start(const SecurityScreens& screens, const std::shared_ptr<Building>& building,
                          QWidget* from, const std::shared_ptr<Security>& chosen) {
    if (!building) return;
    if (chosen) return askCode(screens, building, from, chosen);
    auto panels = panelsFor(*building);
    // A single panel needs no choice. Otherwise the picker opens, and `from` must not be null, as
    // its window is read for the callback.
    if (panels.size() == 1) return askCode(screens, building, from, panels.front());
    const Language language = screens.dialogs.language;
    openDialog(from,
               new PickerDialog<std::shared_ptr<Security>>(
                   textIn(language, "دزدگیر مورد نظر را انتخاب کنید", "Select the security",
                          "اختر المنبه المطلوب"),
                   std::move(panels),
                   [](const std::shared_ptr<Security>& panel) {
                       return QString::fromStdString(panel->title());
                   },
                   [&screens, building, from = QPointer<QWidget>(from->window())](
                       const std::shared_ptr<Security>& panel) {
                       if (from) askCode(screens, building, from, panel);
                   }),
               screens.dialogs.theme);
}

void SecurityEntry::askCode(const SecurityScreens& screens,
                            const std::shared_ptr<Building>& building, QWidget* from,
                            const std::shared_ptr<Security>& panel) {
    const Language language = screens.dialogs.language;
    const QPointer<QWidget> over(from->window());
    // The ids are taken instead of the objects because a synchronisation may replace both while
    // the code is typed; the panel dialog finds them again by id.
    const std::int64_t buildingId = building->id;
    const std::int64_t panelId = panel->id;
    LoginDialog::Options options;
    options.title = textIn(language, "رمز امنیتی را وارد کنید", "Enter Security Password",
                           "أدخل كلمة المرور الأمنية");
    options.showChangePassword = true;
    options.onResult = [&screens, over, buildingId, panelId](bool right) {
        // A wrong code opens nothing here, and a right one has no effect once the window below has
        // closed.
        if (!right || !over) return;
        DialogRoute::open(
            over, new SecurityDialog(SecurityDialog::Admission(), screens, buildingId, panelId),
            {.barrierDismissible = false});
    };
    // The button gives way to the recovery of the code; it needs the dialog, made just below.
    const auto asking = std::make_shared<QPointer<QWidget>>();
    // The options are moved into the login dialog before a pointer to it exists. The callback
    // therefore shares a cell that is filled right after construction, before the dialog opens and
    // can be clicked.
    options.onChangePassword = [&screens, buildingId, panelId, asking] {
        SecurityRecoverPasswordDialog::ask(screens, buildingId, panelId, *asking);
    };
    auto* login = new LoginDialog(std::move(options), panel, building, screens.dialogs.snackbar,
                                  screens.texts(), screens.dialogs.theme);
    *asking = login;
    DialogRoute::open(from, login);
}

} // namespace halvoro
