// A long guest list makes its tiles a screenful at a time: the first 24 at once, the rest as the
// list is scrolled to its end. Each tile is one drawn button whose delete and settings buttons
// take presses where they are drawn, mirrored in a right-to-left language, and are reached with
// Tab.
#include "core/model/building/Building.h"
#include "core/services/buildingsettings/GuestService.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/guests/GuestManagerDialog.h"
#include "ui/guests/GuestQrCodeDialog.h"
#include "ui/guests/GuestSettingsDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/uikit/DialogOver.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace halvoro {
namespace {

struct TilesWorld {
    test::ItemWorld world;
    ThemeColors theme = ThemeColors::forMode(true);
    std::unique_ptr<GuestManagerDialog> manager;

    // The manager shown with `count` guests, in `direction`.
    explicit TilesWorld(int count, Qt::LayoutDirection direction = Qt::LeftToRight) {
        world.building().isAdmin = true;
        Application& app = world.app.app;
        manager = std::make_unique<GuestManagerDialog>(
            world.building().shared_from_this(), GuestScreensParts{.service = app.guests(),
                                                                   .users = app.usersService(),
                                                                   .clock = world.app.clock,
                                                                   .snackbar = app.snackbar(),
                                                                   .theme = theme,
                                                                   .language = Language::English,
                                                                   .holdPage = {},
                                                                   .openCreateGuest = {}});
        manager->setLayoutDirection(direction);
        manager->resize(400, 600);
        manager->show();
        Json users = Json::array();
        for (int n = 0; n < count; ++n)
            users.push_back({{"id", 500 + n},
                             {"name", "Guest " + std::to_string(n)},
                             {"building_user_id", 700 + n}});
        auto& waiting = world.app.server.waiting;
        if (waiting.size() != 1u) throw std::runtime_error("the list was not asked once");
        query = waiting.front().query;
        const auto answer = std::move(waiting.front().answer);
        waiting.pop_front();
        answer(QByteArray::fromStdString(Json{{"users", users}}.dump()));
    }
    ServerGateway::Query query;
};

} // namespace

TEST(GuestManagerTiles, ALongListMakesItsTilesAsItIsScrolled) {
    TilesWorld tiles(30);
    GuestManagerDialog& manager = *tiles.manager;
    EXPECT_EQ(tiles.query,
              (ServerGateway::Query{{"mode", "guest"},
                                    {"id", std::to_string(tiles.world.building().id)}}));
    ASSERT_EQ(manager.guests().size(), 30u);
    EXPECT_EQ(manager.tiles().size(), 24u);
    // A tile is one widget: its buttons are drawn, not made.
    for (GuestView* tile : manager.tiles())
        EXPECT_TRUE(tile->children().isEmpty());
    QScrollBar* bar = manager.findChild<QScrollArea*>()->verticalScrollBar();
    ASSERT_TRUE(test::waitUntil([&] {
        bar->setValue(bar->maximum());
        return manager.tiles().size() == 30u;
    }));
}

// The tiles are square, and their buttons take the room of a flat symbol button of the same size,
// on the row's leading (delete) and trailing (settings) ends.
TEST(GuestManagerTiles, TheButtonsSitAtTheRowsEndsInEachDirection) {
    std::unique_ptr<QToolButton> flat(symbolButton(Symbol::Delete, QColor(Qt::white), 24, {}));
    flat->ensurePolished();
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        TilesWorld tiles(2, direction);
        GuestView* tile = tiles.manager->tiles().front();
        ASSERT_TRUE(test::waitUntil([&] { return tile->isVisible() && tile->width() > 0; }));
        EXPECT_EQ(tile->width(), tile->height());
        const QRect remove = tile->partArea(GuestView::Part::Delete);
        const QRect settings = tile->partArea(GuestView::Part::Settings);
        EXPECT_EQ(remove.size(), flat->sizeHint());
        EXPECT_EQ(settings.size(), flat->sizeHint());
        EXPECT_TRUE(tile->rect().contains(remove) && tile->rect().contains(settings));
        EXPECT_EQ(remove.top(), settings.top());
        EXPECT_GT(remove.top(), tile->height() / 2) << "under the picture";
        if (direction == Qt::LeftToRight)
            EXPECT_LT(remove.right(), settings.left());
        else
            EXPECT_GT(remove.left(), settings.right());
    }
}

// A name too long for the row, even shrunk, is cut short before the buttons.
TEST(GuestManagerTiles, ALongNameLeavesTheButtonsClear) {
    TilesWorld tiles(2);
    GuestView* tile = tiles.manager->tiles().front();
    ASSERT_TRUE(test::waitUntil([&] { return tile->isVisible() && tile->width() > 0; }));
    tile->setText(QString());
    const QImage bare = tile->grab().toImage();
    tile->setText(QString(300, QLatin1Char('W')));
    const QImage named = tile->grab().toImage();
    EXPECT_NE(bare, named) << "the name is drawn";
    const qreal scale = bare.devicePixelRatio();
    for (const GuestView::Part part : {GuestView::Part::Delete, GuestView::Part::Settings}) {
        const QRect area = tile->partArea(part);
        const QRect pixels(area.topLeft() * scale, area.size() * scale);
        EXPECT_EQ(bare.copy(pixels), named.copy(pixels));
    }
}

// A press runs what it began on and ended over: the tile opens the QR code, its delete button
// asks first, its settings button opens the settings; a press that slides off its button runs
// nothing.
TEST(GuestManagerTiles, APressRunsThePartItWasMadeOn) {
    struct Case {
        const char* name;
        GuestView::Part pressed;
        std::optional<GuestView::Part> released; // none: where it was pressed
        int opens;                               // 0 none, 1 QR code, 2 question, 3 settings
    };
    const Case cases[] = {
        {"tile", GuestView::Part::Tile, {}, 1},
        {"delete", GuestView::Part::Delete, {}, 2},
        {"settings", GuestView::Part::Settings, {}, 3},
        {"delete slid onto the tile", GuestView::Part::Delete, GuestView::Part::Tile, 0},
        {"tile slid onto settings", GuestView::Part::Tile, GuestView::Part::Settings, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TilesWorld tiles(2);
        GuestView* tile = tiles.manager->tiles().back();
        ASSERT_TRUE(test::waitUntil([&] { return tile->isVisible() && tile->width() > 0; }));
        const auto at = [&](GuestView::Part part) {
            return part == GuestView::Part::Tile ? tile->rect().center() - QPoint(0, 20)
                                                 : tile->partArea(part).center();
        };
        QTest::mousePress(tile, Qt::LeftButton, {}, at(c.pressed));
        QTest::mouseMove(tile, at(c.released.value_or(c.pressed)));
        QTest::mouseRelease(tile, Qt::LeftButton, {}, at(c.released.value_or(c.pressed)));
        DialogRoute* top = DialogRoute::topmostOver(tiles.manager.get());
        const auto shows = [&](auto* type) {
            using T = std::remove_pointer_t<decltype(type)>;
            return top && top->findChild<T*>() != nullptr;
        };
        EXPECT_EQ(shows((GuestQrCodeDialog*)nullptr), c.opens == 1);
        EXPECT_EQ(shows((ConfirmationDialog*)nullptr), c.opens == 2);
        EXPECT_EQ(shows((GuestSettingsDialog*)nullptr), c.opens == 3);
    }
}

// Tab moves from the tile to its delete and settings buttons and on; Shift+Tab comes back to the
// settings button; Space presses the focused one.
TEST(GuestManagerTiles, TabReachesEachButtonAndSpacePressesIt) {
    TilesWorld tiles(2);
    GuestView* first = tiles.manager->tiles().front();
    GuestView* second = tiles.manager->tiles().back();
    ASSERT_TRUE(test::waitUntil([&] { return first->isVisible(); }));
    tiles.manager->activateWindow();
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::waitUntil([&] { return first->hasFocus(); }));
    EXPECT_EQ(first->focusedPart(), GuestView::Part::Tile);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(first->focusedPart(), GuestView::Part::Delete);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(first->focusedPart(), GuestView::Part::Settings);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(test::waitUntil([&] { return second->hasFocus(); }));
    EXPECT_EQ(second->focusedPart(), GuestView::Part::Tile);
    QTest::keyClick(second, Qt::Key_Backtab);
    ASSERT_TRUE(test::waitUntil([&] { return first->hasFocus(); }));
    EXPECT_EQ(first->focusedPart(), GuestView::Part::Settings);
    QTest::keyClick(first, Qt::Key_Backtab);
    EXPECT_EQ(first->focusedPart(), GuestView::Part::Delete);
    QTest::keyClick(first, Qt::Key_Space);
    EXPECT_TRUE(test::waitForDialogWidget<ConfirmationDialog>(tiles.manager.get()));
}

} // namespace halvoro
