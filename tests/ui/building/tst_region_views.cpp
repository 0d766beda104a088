/*
 * Tests the parts that show regions and their items: the geometry of the floor plan and the grids,
 * the region tile with its motion ripple, the region dialog with its light buttons, the group tile
 * and the item's name label. The geometry is checked through plain functions and tables of
 * numbers, without a window. The widget tests build a BuildingWorld, press or resize real widgets,
 * and then look at the widgets or at the commands collected in `sent`. Tests of dialogs need a
 * shown parent window, since DialogRoute is looked up by the window it lies over.
 */
#include "BuildingWorld.h"
#include "core/model/building/BuildingController.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/layout/ItemGroup.h"
#include "core/protocol/CommandTypes.h"
#include "core/support/JsonCodec.h"
#include "ui/building/FloorPlanLayout.h"
#include "ui/building/ItemTiles.h"
#include "ui/building/RegionColorSelector.h"
#include "ui/building/RegionDialog.h"
#include "ui/building/RegionView.h"
#include "ui/toolkit/controls/ElidedLabel.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::BuildingWorld;

TEST(FloorPlanLayout, MarkersSitOnTheFittedPictureAndTapsMapBackToTheSamePlace) {
    // The picture is scaled to fit the area and centred. In the first row the scale is min(1000 /
    // 2000, 600 / 1000) = 0.5, giving 1000 by 500 with (600 - 500) / 2 = 50 above it. A marker's
    // top left corner, not its middle, sits at the given fractions: 0.5 * 1000 = 500 across and 50
    // + 0.5 * 500 = 300 down. Its side is a tenth of the area's width in these rows, so at
    // fractions 1, 1 it lies wholly outside the picture.
    const struct {
        QSizeF area, image;
        double x, y;
        QRectF picture, marker;
    } cases[] = {
        {{1000, 600}, {2000, 1000}, 0.5, 0.5, {0, 50, 1000, 500}, {500, 300, 100, 100}},
        {{1000, 600}, {500, 500}, 0, 0, {200, 0, 600, 600}, {200, 0, 100, 100}},
        {{800, 800}, {1600, 400}, 1, 1, {0, 300, 800, 200}, {800, 500, 80, 80}},
    };
    for (const auto& c : cases) {
        const FloorPlanLayout layout{c.area, c.image};
        EXPECT_EQ(layout.imageRect(), c.picture);
        EXPECT_EQ(layout.markerRect(c.x, c.y), c.marker);
        // The way back starts from the marker's corner, the point that the fractions place.
        const QPointF back = layout.fractionsAt(c.marker.topLeft());
        EXPECT_DOUBLE_EQ(back.x(), c.x);
        EXPECT_DOUBLE_EQ(back.y(), c.y);
    }
}

TEST(RegionGrid, ColumnsFollowTheWidth) {
    const struct {
        int width, page, dialog;
    } cases[] = {{1100, 5, 8}, {1000, 4, 8}, {500, 2, 4}, {280, 2, 2}, {281, 2, 3}, {100, 1, 1}};
    // The dialog's counts agree with width / 140 rounded up, the page's with width / 250 rounded
    // up. 280 and 281 mark the edge: 280 / 140 is exactly 2, while one pixel more already makes 3
    // columns in the dialog.
    for (const auto& c : cases) {
        EXPECT_EQ(regionGridColumns(c.width), c.page) << c.width;
        EXPECT_EQ(RegionDialogContent::columnsFor(c.width), c.dialog) << c.width;
    }
}

// Makes and shows one region's tile without a parent window. 240 by 300 keeps the 0.8 proportion
// that tiles have in the page's grid.
std::unique_ptr<RegionView> tile(BuildingWorld& world, std::int64_t region, bool grid = true) {
    auto view = std::make_unique<RegionView>(world.region(region), world.buildingPtr(), grid,
                                             world.screens);
    view->resize(240, 300);
    view->show();
    return view;
}

TEST(RegionView, ShowsAtMostNineCellsLeftToRightOrSaysItHasNone) {
    const struct {
        int lights;
        std::int64_t region;
        std::size_t cells;
    } cases[] = {{12, BuildingWorld::kKitchen, 9},
                 {2, BuildingWorld::kKitchen, 2},
                 {0, BuildingWorld::kEmpty, 0}};
    for (const auto& c : cases) {
        BuildingWorld world(c.lights);
        const auto view = tile(world, c.region);
        // An assertion that stops the test, because the cells are indexed further down.
        ASSERT_EQ(view->cells().size(), c.cells);
        EXPECT_EQ(view->emptyLabel() != nullptr, c.cells == 0);
        if (view->emptyLabel()) {
            EXPECT_EQ(view->emptyLabel()->text(), "No items");
        }
        // Left to right also in a right-to-left window.
        if (c.cells >= 2) {
            EXPECT_LT(view->cells()[0]->x(), view->cells()[1]->x());
            EXPECT_EQ(view->cells()[0]->y(), view->cells()[1]->y());
        }
    }
}

TEST(RegionView, PulsesWhileMotionIsMarkedInTheRegion) {
    BuildingWorld world;
    const auto view = tile(world, BuildingWorld::kKitchen);
    EXPECT_EQ(view->ripple(), nullptr);
    // The ripple has to be there as soon as this call returns; no events are run in between.
    world.app().app.buildingController().setMoveDetected(world.region(BuildingWorld::kKitchen));
    ASSERT_NE(view->ripple(), nullptr);
    // Three seconds on the hand-stepped clock end the mark. Events are then run so that any posted
    // clean-up is done before looking.
    world.app().clock.advance(3000);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->ripple(), nullptr);
}

TEST(RegionView, TheRippleGrowsFromHalfToFullWhileItFades) {
    const QRectF area(0, 0, 200, 100);
    EXPECT_EQ(RippleAnimation::rectAt(0, {100, 50}, {200, 100}, area), QRectF(50, 25, 100, 50));
    // The size grows linearly from half to full and stays centred in the area. Halfway it is 0.75
    // of 200 by 100, that is 150 by 75, which leaves margins of (200 - 150) / 2 = 25 and (100 -
    // 75) / 2 = 12.5.
    EXPECT_EQ(RippleAnimation::rectAt(0.5, {100, 50}, {200, 100}, area), QRectF(25, 12.5, 150, 75));
    EXPECT_EQ(RippleAnimation::rectAt(1, {100, 50}, {200, 100}, area), area);
}

TEST(RegionView, APressOpensTheRegionDialog) {
    BuildingWorld world;
    QWidget window;
    window.resize(1200, 800);
    window.show();
    // Lives on the stack although it has a parent. Being declared after the window it is destroyed
    // first and leaves the window's children, so the window never tries to delete it.
    RegionView view(world.region(BuildingWorld::kKitchen), world.buildingPtr(), true, world.screens,
                    &window);
    view.resize(240, 300);
    view.show();
    QTest::mouseClick(&view, Qt::LeftButton);
    const auto* route = DialogRoute::topmostOver(&window);
    ASSERT_NE(route, nullptr);
    const auto* dialog = qobject_cast<RegionDialog*>(route->content());
    ASSERT_NE(dialog, nullptr);
    // The dialog's content is complete while the opening transition still runs, so its tiles can
    // be counted without waiting.
    EXPECT_TRUE(route->transitionRunning());
    EXPECT_EQ(dialog->frame()->content()->tiles().size(), 2u);
    DialogRoute::closeEnclosing(route->content());
}

TEST(DialogRoute, TheHeroFliesFromTheTileIntoTheDialogOrGrowsFromTheMiddle) {
    const QRectF dialog(100, 100, 800, 600);
    const QRect tile(20, 40, 200, 250);
    EXPECT_EQ(DialogRoute::heroRect(0, tile, dialog), QRectF(tile));
    // Each of the four values is halfway between tile and dialog: x (20 + 100) / 2 = 60, y (40 +
    // 100) / 2 = 70, width (200 + 800) / 2 = 500, height (250 + 600) / 2 = 425.
    EXPECT_EQ(DialogRoute::heroRect(0.5, tile, dialog), QRectF(60, 70, 500, 425));
    EXPECT_EQ(DialogRoute::heroRect(1, tile, dialog), dialog);
    // Without a tile to start from, the rectangle grows around the dialog's centre (500, 400): at
    // half size it is 400 by 300, so its corner is at 500 - 200 = 300 and 400 - 150 = 250.
    EXPECT_EQ(DialogRoute::heroRect(0.5, std::nullopt, dialog), QRectF(300, 250, 400, 300));
}

TEST(RegionDialog, TheLightButtonsSendOneTelegramOfTheRegionsLightsOnly) {
    BuildingWorld world(3);
    RegionDialogFrame frame(world.region(BuildingWorld::kKitchen), world.buildingPtr(),
                            world.screens);
    ASSERT_NE(frame.allOnButton(), nullptr);
    // Cleared after the frame is built, so only what the press sends is counted.
    world.app().sent.all.clear();
    QTest::mouseClick(frame.allOnButton(), Qt::LeftButton);
    const auto sent = world.app().sent.of(CommandTypes::COMM_BR_SEND_TELEGRAM);
    ASSERT_EQ(sent.size(), 1u);
    const Json& packets = sent[0].json["packets"];
    // One packet for each of the three lights, all within the single telegram.
    ASSERT_EQ(packets.size(), 3u);
    for (const Json& packet : packets)
        EXPECT_EQ(packet["st"], 1);
    EXPECT_EQ(sent[0].device, &world.world.mainBoard());
    // A region without switchable items has no bar.
    RegionDialogFrame empty(world.region(BuildingWorld::kEmpty), world.buildingPtr(),
                            world.screens);
    EXPECT_EQ(empty.bar(), nullptr);
}

TEST(RegionDialog, TheBarStandsUnderTheGridInPortraitAndBeforeItInLandscape) {
    BuildingWorld world;
    RegionDialogFrame frame(world.region(BuildingWorld::kKitchen), world.buildingPtr(),
                            world.screens);
    frame.resize(400, 700);
    frame.show();
    QCoreApplication::processEvents();
    EXPECT_GT(frame.bar()->y(), frame.content()->y());
    frame.resize(900, 500);
    // The bar moves when the resize and the layout are handled, so the events are run before its
    // place is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.bar()->y(), frame.content()->y());
    // Only a difference is asked for, which leaves open on which side of the grid the bar stands.
    EXPECT_NE(frame.bar()->x(), frame.content()->x());
}

TEST(GroupView, ATapSwitchesEveryMemberOnWhenTheMasterIsOffAndOffOtherwise) {
    // Adds one group holding the first two lights, with the first as its master, to the account
    // before the model is built from it.
    const auto withGroup = [](Json& account) {
        Json& building = account["buildings"][0];
        building["itemGroups"] =
            Json::array({Json{{"id", 70},
                              {"name", "Lamps"},
                              {"region_id", BuildingWorld::kKitchen},
                              {"master_item_id", BuildingWorld::kFirstLight}}});
        building["itemGroupItems"] = Json::array();
        for (int m = 0; m < 2; ++m)
            building["itemGroupItems"].push_back(Json{{"id", 700 + m},
                                                      {"item_group_id", 70},
                                                      {"item_id", BuildingWorld::kFirstLight + m},
                                                      {"is_visible", 1}});
    };
    // 7 stands for a state that is neither 0 nor 1: anything but 0 counts as on, so the tap sends
    // 0.
    for (const std::int64_t masterState : {0, 1, 7}) {
        BuildingWorld world(2, withGroup);
        const auto group = world.building().itemGroups.at(0);
        // Only the master's state is set. Both members must still get the same command, which
        // shows that the master alone decides.
        std::dynamic_pointer_cast<Swl>(group->master())->st = masterState;
        GroupView view(group, false, world.screens);
        view.resize(120, 150);
        view.show();
        world.app().sent.all.clear();
        QTest::mouseClick(&view, Qt::LeftButton);
        const auto packets = world.app().sent.packets();
        ASSERT_EQ(packets.size(), 2u) << masterState;
        for (const Json& packet : packets)
            EXPECT_EQ(packet["st"], masterState == 0 ? 1 : 0);
    }
}

} // namespace
} // namespace halvoro

namespace halvoro {
namespace {

TEST(RegionDialog, AColourChosenThereReachesTheRegionsMarkerOnThePlan) {
    BuildingWorld world;
    QWidget window;
    window.resize(1200, 800);
    window.show();
    // The false makes this the plan's kind of view rather than a grid tile. It is built before the
    // colour changes, so it has to pick up the change by itself.
    RegionView marker(world.region(BuildingWorld::kKitchen), world.buildingPtr(), false,
                      world.screens, &window);
    const QColor before = marker.colour();
    RegionDialog* dialog = RegionDialog::open(&window, world.region(BuildingWorld::kKitchen),
                                              world.buildingPtr(), world.screens);
    ASSERT_TRUE(dialog && dialog->colorButton());
    QTest::mouseClick(dialog->colorButton(), Qt::LeftButton);
    // The selector has opened over the region dialog, so the topmost route is now the selector's.
    DialogRoute* route = DialogRoute::topmostOver(&window);
    ASSERT_TRUE(route);
    // No Q_OBJECT of its own: looked for by its type.
    RegionColorSelector* selector = nullptr;
    for (QWidget* each : route->findChildren<QWidget*>())
        if (!selector) selector = dynamic_cast<RegionColorSelector*>(each);
    ASSERT_TRUE(selector);
    QTest::mouseClick(selector->colorButton(3), Qt::LeftButton);
    const QColor chosen = QColor::fromRgba(RegionColorSelector::kColors[3]);
    // Guards the last check: had the marker worn this colour from the start, the match below would
    // prove nothing.
    EXPECT_NE(before, chosen);
    // rgb() leaves out the alpha, so a marker drawn partly transparent still matches.
    EXPECT_EQ(marker.colour().rgb(), chosen.rgb());
}

TEST(RegionItemView, TheNameUnderTheTileFollowsARename) {
    BuildingWorld world;
    const auto item = world.building().findItem(BuildingWorld::kFirstLight);
    ASSERT_TRUE(item);
    RegionItemView view(item, world.screens);
    // Writing the field tells nobody; the label learns of the new name through updateViews().
    item->storedName = "Porch";
    item->updateViews();
    EXPECT_EQ(view.label()->text(), QStringLiteral("Porch"));
}

} // namespace
} // namespace halvoro
