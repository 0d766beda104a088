// A thermostat panel's tile as the window presents it: its picture, and no dialog.
#include "../../building/BuildingWorld.h"
#include "../../toolkit/DialogWindow.h"
#include "core/model/items/thermostatpanel/ThermostatPanel.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(ThermostatPanelTile, ATapOrALongPressOpensNothingAndAsksNothing) {
    test::ItemWorld world;
    test::ScreensFixture window(world.app, test::ScreensFixture::noFloorPictures(), true);
    const auto panel = world.item<ThermostatPanel>(ItemTypes::thermostatPanel);
    ASSERT_TRUE(panel);
    const auto shown = test::dialogWindow();
    // Drops whatever the setup sent, so the empty check at the end speaks of the two gestures
    // alone.
    world.app.sent.clear();
    window.kinds->onClick(panel, shown.get());
    window.kinds->onLongClick(panel, shown.get());
    // Gives queued work a turn: a dialog or request that was merely posted would otherwise slip
    // past the checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(DialogRoute::topmostOver(shown.get()), nullptr) << "the panel has no dialog";
    // Complements the search over the window: this list would also hold a dialog that was opened
    // through the fixture and is no longer on top.
    EXPECT_TRUE(window.dialogsOpened.empty());
    EXPECT_TRUE(world.app.sent.all.empty());
}

TEST(ThermostatPanelTile, Screenshots) {
    test::ItemWorld world;
    test::ScreensFixture window(world.app, test::ScreensFixture::noFloorPictures(), true);
    const auto panel = world.item<ThermostatPanel>(ItemTypes::thermostatPanel);
    ASSERT_TRUE(panel);
    test::ScreenshotGallery::shoot(
        QStringLiteral("thermostat-panel-tile"), {120, 120},
        [&window, panel](const AppLocalizations&) { return window.kinds->makeView(*panel); },
        [](QWidget* shown, const AppLocalizations&) {
            const auto* view = qobject_cast<ItemPictureView*>(shown);
            // Ends just this callback when the cast fails, before the null view is used.
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->picture(), ImagesList::ThermostatPanel);
        });
}

} // namespace
} // namespace halvoro
