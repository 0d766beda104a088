// A long guest list makes its tiles a screenful at a time: the first 24 at once, the rest as the
// list is scrolled to its end; the tiles' buttons are as flat as a header's symbol button.
#include "core/model/building/Building.h"
#include "core/services/buildingsettings/GuestService.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/guests/GuestManagerDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace halvoro {

TEST(GuestManagerTiles, ALongListMakesItsFlatTilesAsItIsScrolled) {
    test::ItemWorld world;
    world.building().isAdmin = true;
    const ThemeColors theme = ThemeColors::forMode(true);
    Application& app = world.app.app;
    GuestManagerDialog manager(world.building().shared_from_this(), {.service = app.guests(),
                                                                     .users = app.usersService(),
                                                                     .clock = world.app.clock,
                                                                     .snackbar = app.snackbar(),
                                                                     .theme = theme,
                                                                     .language = Language::English,
                                                                     .holdPage = {},
                                                                     .openCreateGuest = {}});
    manager.resize(400, 600);
    manager.show();
    Json users = Json::array();
    for (int n = 0; n < 30; ++n)
        users.push_back({{"id", 500 + n}, {"name", "Guest " + std::to_string(n)}});
    auto& waiting = world.app.server.waiting;
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(
        waiting.front().query,
        (ServerGateway::Query{{"mode", "guest"}, {"id", std::to_string(world.building().id)}}));
    const auto answer = std::move(waiting.front().answer);
    waiting.pop_front();
    answer(QByteArray::fromStdString(Json{{"users", users}}.dump()));
    ASSERT_EQ(manager.guests().size(), 30u);
    EXPECT_EQ(manager.tiles().size(), 24u);
    // The tiles' buttons, made flat by the list's one sheet, take the room of a flat symbol button
    // of the same size with a sheet of its own.
    std::unique_ptr<QToolButton> flat(symbolButton(Symbol::Delete, theme.textColor, 24, {}));
    flat->ensurePolished();
    for (GuestView* tile : {manager.tiles().front(), manager.tiles().back()}) {
        EXPECT_EQ(tile->deleteButton()->sizeHint(), flat->sizeHint());
        EXPECT_EQ(tile->settingsButton()->sizeHint(), flat->sizeHint());
    }
    QScrollBar* bar = manager.findChild<QScrollArea*>()->verticalScrollBar();
    ASSERT_TRUE(test::waitUntil([&] {
        bar->setValue(bar->maximum());
        return manager.tiles().size() == 30u;
    }));
}

} // namespace halvoro
