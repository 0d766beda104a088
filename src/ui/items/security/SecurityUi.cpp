#include "core/model/items/security/Security.h"
#include "core/model/session/Auth.h"
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/security/SecurityEntry.h"
#include "ui/items/security/SecurityPresenter.h"
#include "ui/items/security/SecurityScreens.h"

namespace halvoro {

void registerSecurityUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    SecurityPresenter::OpenEntry openEntry;
    // The entry ends on the building page afresh: without the window's routes, a tap opens
    // nothing.
    if (parts.replaceAll)
        openEntry = [screens = securityScreensOf(parts)](const std::shared_ptr<Security>& panel,
                                                         QWidget* from) {
            SecurityEntry::start(screens, screens.auth.findBuilding(panel->buildingId), from,
                                 panel);
        };
    table.add(ItemTypes::security, std::make_unique<SecurityPresenter>(std::move(openEntry)));
}

} // namespace halvoro
