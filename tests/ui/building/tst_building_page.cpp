/*
 * Tests the building page as its user meets it: one inline region or a grid of tiles, the commands
 * sent when it opens, and how it differs for guests, while a scene is recorded and in landscape.
 * Each test makes a BuildingWorld, changes its JSON account or its live model, and then builds the
 * page with the local helper, because most of what is checked is settled while the page is made
 * and shown. Results are read from the page's accessors, from the commands collected in `sent` and
 * from the routes the world notes.
 */
#include "BuildingWorld.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/layout/Floor.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/CommandTypes.h"
#include "core/support/JsonCodec.h"
#include "testkit/StoreTestFolder.h"
#include "ui/building/BuildingPage.h"
#include "ui/building/FloorPlanLayout.h"
#include "ui/building/RegionDialog.h"
#include "ui/building/RegionView.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::BuildingWorld;

// The default size is taller than wide, so a test gets the portrait page unless it asks otherwise.
// Pending events are run before returning, so callers read a page that has handled its first show
// and layout. Callers declare the world first, which makes the page go before the world it was
// built on.
std::unique_ptr<BuildingPage> page(BuildingWorld& world, QSize size = {700, 1000}) {
    auto shown = std::make_unique<BuildingPage>(world.screens);
    shown->resize(size);
    shown->show();
    QCoreApplication::processEvents();
    return shown;
}

std::vector<std::string> namesOf(const std::vector<RegionView*>& views) {
    std::vector<std::string> names;
    for (const RegionView* view : views)
        names.push_back(view->region()->name);
    return names;
}

// The edit moves every item into the hall before the model is made. With all other regions left
// without items, neither the tile grid nor the floor row has anything to offer.
TEST(BuildingPage, ABuildingWithOneRegionOfItemsShowsThatRegionInline) {
    BuildingWorld world(2, [](Json& account) {
        for (Json& item : account["buildings"][0]["items"])
            item["region_id"] = BuildingWorld::kHall;
    });
    const auto shown = page(world);
    ASSERT_NE(shown->inlineRegion(), nullptr);
    EXPECT_TRUE(shown->regionTiles().empty());
    EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("floorRow")), nullptr);
}

TEST(BuildingPage, TheGridShowsTheAllowedRegionsWithItemsOfTheSelectedFloor) {
    BuildingWorld world;
    world.region(BuildingWorld::kStore)->allowed = false;
    const auto shown = page(world);
    EXPECT_EQ(shown->inlineRegion(), nullptr);
    EXPECT_EQ(world.building().selectedFloor->id, 1);
    // Whole vectors are compared, so the order of the tiles is checked along with their names.
    EXPECT_EQ(namesOf(shown->regionTiles()), (std::vector<std::string>{"Hall", "Kitchen"}));
    EXPECT_NE(shown->findChild<QLabel*>(QStringLiteral("floorRow")), nullptr);

    shown->selectFloor(world.building().floors.at(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(namesOf(shown->regionTiles()), (std::vector<std::string>{"Bedroom"}));
}

TEST(BuildingPage, GridColumnsFollowTheWindowsWidth) {
    BuildingWorld world;
    // The expected counts agree with width / 250 rounded up: 1100 / 250 = 4.4 gives 5, 1000 / 250
    // gives exactly 4, and 600 / 250 = 2.4 gives 3.
    for (const auto& [width, columns] : {std::pair{1100, 5}, {1000, 4}, {600, 3}}) {
        const auto shown = page(world, {width, 1400});
        EXPECT_EQ(shown->gridColumns(), columns) << width;
        const auto tiles = shown->regionTiles();
        ASSERT_GE(tiles.size(), 2u);
        // 0.8 as wide as tall.
        EXPECT_NEAR(double(tiles[0]->width()) / tiles[0]->height(), 0.8, 0.02);
    }
}

TEST(BuildingPage, OpeningAsksForNetworkDevicesLocallyAndForScenesFiveSecondsLater) {
    BuildingWorld world;
    // Cleared before the page is made, so that whatever is found below was sent by the opening
    // itself.
    world.app().sent.all.clear();
    const auto shown = page(world);
    const auto devices = world.app().sent.of(CommandTypes::COMM_SYS_NET_DEVICES);
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices[0].forcedTo, ConnectionMode::Local);
    EXPECT_EQ(world.app().sent.count(CommandTypes::COMM_BR_GET_SCENES), 0u);
    // The world's clock is stepped by hand, so the five seconds pass without waiting. The count is
    // 0 before the step and exactly 1 after it, which also rules out a repeated request.
    world.app().clock.advance(5000);
    EXPECT_EQ(world.app().sent.count(CommandTypes::COMM_BR_GET_SCENES), 1u);
    EXPECT_FALSE(world.app().app.buildingController().firstOpening(shown->building()))
        << "this was its first opening";
}

TEST(BuildingPage, TheFloorChoiceListsOnlyFloorsWithRegions) {
    BuildingWorld world;
    const auto shown = page(world);
    std::vector<std::string> names;
    for (const auto& floor : shown->floorsWithRegions())
        names.push_back(floor->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "First"}));
    EXPECT_NE(shown->action(QStringLiteral("floors")), nullptr);

    BuildingWorld oneFloor(2, [](Json& account) {
        Json& floors = account["buildings"][0]["floors"];
        // The right side is built in full, with its own copy of the first floor, before it
        // replaces the array it was read from.
        floors = Json::array({floors[0]});
    });
    const auto single = page(oneFloor);
    EXPECT_EQ(single->action(QStringLiteral("floors")), nullptr);
    EXPECT_EQ(single->findChild<QLabel*>(QStringLiteral("floorRow")), nullptr);
}

TEST(BuildingPage, AGuestHasNoActionBarAndLeavesBySigningOut) {
    BuildingWorld world;
    // With a factory in place, a missing action bar can only come from the user being a guest. The
    // member below gets the same factory and does have a bar.
    world.screens.makeActionBar = [](const std::shared_ptr<Building>&) { return new QWidget; };
    test::StoreTestFolder folder;
    world.app().app.store().init(folder.storeFolder());
    world.app().app.store().writeString(storeKeys::mobile, "09120000000");
    ASSERT_TRUE(world.app().app.authFlows().save()) << "a stored session to sign out of";
    // Set before the page is built, since the page is not told of later changes to this plain
    // flag.
    world.world.user().guest = true;
    const auto shown = page(world);
    EXPECT_EQ(shown->actionBar(), nullptr);
    QTest::mouseClick(shown->leadingButton(), Qt::LeftButton);
    EXPECT_EQ(world.app().auth().user, nullptr);

    // The counterpart: for a member the same leading button goes to the dashboard route instead of
    // ending the session.
    BuildingWorld member;
    member.screens.makeActionBar = [](const std::shared_ptr<Building>&) { return new QWidget; };
    const auto memberPage = page(member);
    EXPECT_NE(memberPage->actionBar(), nullptr);
    QTest::mouseClick(memberPage->leadingButton(), Qt::LeftButton);
    EXPECT_EQ(member.routes, std::vector<std::string>{"/dashboard"});
}

// Back points to where reading starts, and turns when the language does.
TEST(BuildingPage, TheBackArrowPointsTheWayOfTheLanguage) {
    BuildingWorld world;
    const auto shown = page(world);
    const QImage arrow = toolIcon(ToolIcons::back, world.screens.colors.textColor, 26)
                             .pixmap(26)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    // Fetches the button's icon anew at each call, so each comparison sees the icon as it is after
    // the latest change of direction. Both pictures are brought to one pixel format to be
    // comparable.
    const auto drawn = [&] {
        return shown->leadingButton()->icon().pixmap(26).toImage().convertToFormat(
            QImage::Format_ARGB32);
    };
    shown->setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(drawn(), arrow.mirrored(true, false));
    shown->setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(drawn(), arrow);
}

TEST(BuildingPage, WhileRecordingTheTitleIsTheScenesNameAndCloseDropsTheScene) {
    BuildingWorld world;
    world.screens.makeActionBar = [](const std::shared_ptr<Building>&) { return new QWidget; };
    Building& building = world.building();
    // The recording state has to be in the model before the page is made. The one packet gives the
    // close button something to drop.
    building.scenarioMode = true;
    building.scenario->name = "Evening";
    building.scenario->packets.push_back(Json{{"id", BuildingWorld::kFirstLight}, {"com", 2}});
    world.app().sent.all.clear();
    const auto shown = page(world);
    EXPECT_EQ(shown->title()->text(), "Evening");
    EXPECT_EQ(shown->actionBar(), nullptr);
    EXPECT_EQ(shown->action(QStringLiteral("refresh")), nullptr);
    // Recording does not refresh the building's state.
    EXPECT_TRUE(world.app().sent.packets().empty());

    QTest::mouseClick(shown->action(QStringLiteral("close")), Qt::LeftButton);
    EXPECT_FALSE(building.scenarioMode);
    EXPECT_TRUE(building.scenario->packets.empty());
    // Closing returns to the same building: it stays selected, and the route leads to its page
    // again.
    EXPECT_EQ(world.app().auth().selectedBuildingId, building.id);
    EXPECT_EQ(world.routes, std::vector<std::string>{"/building"});
}

TEST(BuildingPage, LandscapeShowsThePlanOnceThePictureIsDecodedAndPortraitNever) {
    BuildingWorld world;
    const auto portrait = page(world, {700, 1000});
    // The picture is ready in portrait too, so the missing plan is due to the window's shape and
    // not to an image still being decoded.
    EXPECT_TRUE(portrait->floorImageReady());
    EXPECT_EQ(portrait->floorPlan(), nullptr);

    const auto landscape = page(world, {1200, 800});
    ASSERT_TRUE(landscape->floorImageReady());
    FloorPlanView* plan = landscape->floorPlan();
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->markers().size(), 3u);
    // 1200 by 800 is here the size of the picture, the second part of FloorPlanLayout; that the
    // page was given the same numbers does not matter. The area is the plan's actual size, and the
    // expected rectangles are rounded to whole pixels as widget geometry is.
    const FloorPlanLayout layout{QSizeF(plan->size()), QSizeF(1200, 800)};
    for (RegionView* marker : plan->markers())
        EXPECT_EQ(marker->geometry(),
                  layout.markerRect(marker->region()->x, marker->region()->y).toRect());
}

} // namespace
} // namespace halvoro
