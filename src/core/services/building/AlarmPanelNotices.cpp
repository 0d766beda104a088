/*
 * Shows a snackbar whenever an alarm panel of the signed-in user's buildings is armed, disarmed or
 * refuses arming, connecting to the panels again each time the account is replaced.
 */
#include "core/services/building/AlarmPanelNotices.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/model/session/Auth.h"
#include "core/support/Snackbar.h"

namespace halvoro {

AlarmPanelNotices::AlarmPanelNotices(const Auth& auth, const Snackbar& snackbar)
    : auth_(auth), snackbar_(snackbar) {
    connect(&auth_, &Auth::accountReplaced, this, &AlarmPanelNotices::hearPanels);
    // A user already present at construction is picked up here, without waiting for the signal.
    hearPanels();
}

void AlarmPanelNotices::hearPanels() {
    if (!auth_.user) return;
    const auto show = [this](const AlarmNotice& notice) {
        snackbar_.displaySnackbar(notice.title, notice.message);
    };
    // A replaced account's panels go with it, and their connections with them.
    for (const auto& building : auth_.user->buildings) {
        if (!building) continue;
        for (const auto& panel : building->getSecurities()) {
            // These lambda connections are not deduplicated, so hearing the same panel twice would
            // show each notice twice.
            connect(panel.get(), &Security::armedChanged, this,
                    [show, shown = panel.get()](bool armed) { show(shown->armedNotice(armed)); });
            connect(panel.get(), &Security::armingRefused, this,
                    [show](ArmingRefusal why) { show(Security::refusalNotice(why)); });
        }
    }
}

} // namespace halvoro
