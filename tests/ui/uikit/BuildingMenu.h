#pragma once

#include "app/AppWindow.h"
#include "core/services/session/AppRoutes.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/BuildingActionBar.h"
#include "ui/building/BuildingPage.h"
#include "ui/uikit/DialogOver.h"

#include <QTest>

namespace halvoro::test {

// The window's building page, shown by the routes, with its feature menu opened from the action
// bar; null when the page or the menu does not show.
inline FeatureMenuDialog* openBuildingMenu(AppWindow& window, AppRoutes& routes) {
    if (window.navigator().currentRoute() != "/building") {
        routes.replaceAll("/building");
        if (!waitUntil([&] { return window.navigator().currentRoute() == "/building"; }))
            return nullptr;
    }
    auto* page = window.findChild<BuildingPage*>();
    auto* bar = page ? qobject_cast<BuildingActionBar*>(page->actionBar()) : nullptr;
    if (!bar) return nullptr;
    QTest::mouseClick(bar->button(ActionBarButton::Menu), Qt::LeftButton);
    return waitForDialogWidget<FeatureMenuDialog>(&window);
}

} // namespace halvoro::test
