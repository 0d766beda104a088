/*
 * Registers the presenter of touch panel items and hands it a callback that opens the access page
 * through the screen's own navigation.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/touchpanel/TouchPanelPage.h"
#include "ui/items/touchpanel/TouchPanelView.h"

namespace halvoro {

void registerTouchPanelUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    // Stays empty when the screen cannot open pages; the presenter then ignores taps.
    TouchPanelPresenter::OpenPage openPage;
    if (parts.openPage)
        openPage = [parts](const std::shared_ptr<TouchPanel>& panel) {
            // A synchronisation may replace the panel before the page is made.
            parts.openPage(QStringLiteral("/touchPanel"),
                           [parts, shown = std::weak_ptr<TouchPanel>(panel)]() -> QWidget* {
                               // Only a weak reference is held until the page is built, so a panel
                               // dropped in the meantime yields null instead of a page on a stale
                               // item. From here the page shares ownership of the panel.
                               const auto current = shown.lock();
                               if (!current) return nullptr;
                               return new TouchPanelPage(
                                   current, {parts.context.theme, parts.context.language,
                                             parts.context.snackbar, parts.session.clock,
                                             parts.session.touchPanelAccess, parts.back});
                           });
        };
    table.add(ItemTypes::touchPanel, std::make_unique<TouchPanelPresenter>(
                                         parts.context, &parts.session.auth, std::move(openPage)));
}

} // namespace halvoro
