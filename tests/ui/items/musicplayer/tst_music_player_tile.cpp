/*
 * Taps a music player's tile and checks that the player becomes its building's current one, that a
 * single full-state request for it goes out, and that a dialog opens over the window.
 */
#include "../../toolkit/DialogWindow.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/telegram/FULL_STATE_REQUEST.h"
#include "testkit/ItemWorld.h"
#include "ui/building/BuildingWorld.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(MusicPlayerTile, ATapMakesItTheBuildingsPlayerAndAsksItsWholeState) {
    test::ItemWorld world;
    test::ScreensFixture window(world.app, test::ScreensFixture::noFloorPictures(), true);
    const auto player = world.item<MusicPlayer>(ItemTypes::musicPlayer);
    ASSERT_TRUE(player);
    ASSERT_FALSE(world.building().musicPlayer);
    const auto shown = test::dialogWindow();
    // Forgets what setting up the screens sent, since the check below compares the whole list of
    // packets.
    world.app.sent.clear();
    window.kinds->onClick(player, shown.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(world.building().musicPlayer, player);
    EXPECT_EQ(world.app.sent.packets(), std::vector<Json>{FULL_STATE_REQUEST(player->id).toJson()});
    EXPECT_NE(DialogRoute::topmostOver(shown.get()), nullptr)
        << "without the music page, the item's dialog";
}

} // namespace
} // namespace halvoro
