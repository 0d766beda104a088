// Pictures of the building page, its region tiles and the region dialog in each language, for
// a person to look at.
#include "BuildingWorld.h"
#include "core/model/item/OnOffItem.h"
#include "core/model/scenario/Scenario.h"
#include "core/services/ScenarioActions.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/BuildingPage.h"
#include "ui/building/GenericItemView.h"
#include "ui/building/RegionDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::BuildingWorld;
using test::ScreenshotGallery;

TEST(BuildingScreenshots, EveryBuildingScreenInEachLanguage) {
    BuildingWorld world(5, [](Json& account) {
        Json& building = account["buildings"][0];
        building["name"] = "ویلای شمال";
        building["regions"][0]["name"] = "پذیرایی";
        building["regions"][1]["name"] = "آشپزخانه";
        building["itemGroups"] =
            Json::array({Json{{"id", 70},
                              {"name", "چراغ های سقفی"},
                              {"region_id", BuildingWorld::kKitchen},
                              {"master_item_id", BuildingWorld::kFirstLight}}});
        building["itemGroupItems"] = Json::array({Json{{"id", 700},
                                                       {"item_group_id", 70},
                                                       {"item_id", BuildingWorld::kFirstLight},
                                                       {"is_visible", 1}}});
    });
    world.building().items().front()->shared = true;
    const auto pageMaker = [&world](const AppLocalizations& texts) -> QWidget* {
        world.screens.texts = texts;
        return new BuildingPage(world.screens);
    };
    EXPECT_EQ(ScreenshotGallery::shoot("building-page-portrait", {600, 900}, pageMaker).size(), 3);
    EXPECT_EQ(ScreenshotGallery::shoot("building-page-landscape", {1280, 800}, pageMaker).size(),
              3);
    EXPECT_EQ(ScreenshotGallery::shootDialog(
                  "region-dialog", {1280, 800},
                  [&world](const AppLocalizations& texts, QWidget* window) {
                      world.screens.texts = texts;
                      RegionDialog::open(window, world.region(BuildingWorld::kKitchen),
                                         world.buildingPtr(), world.screens);
                  })
                  .size(),
              3);
    world.building().scenarioMode = true;
    world.building().scenario->name = "شب بخیر";
    EXPECT_EQ(ScreenshotGallery::shoot("building-page-recording", {600, 900}, pageMaker).size(), 3);
}

// A scene just started: the page's title and the save dialog's name are the new scene's name in
// the user's language.
TEST(BuildingScreenshots, ANewRecordingInEachLanguage) {
    BuildingWorld world;
    const auto defaultName = [](Language language) {
        return language == Language::Persian ? QStringLiteral("سناریو جدید")
                                             : QStringLiteral("New Scenario");
    };
    const auto record = [&world](const AppLocalizations& texts) {
        world.screens.texts = texts;
        world.app().app.language() = texts.language();
        world.app().app.scenarioActions().record(world.building());
    };
    ScreenshotGallery::shoot(
        "building-page-new-recording", {600, 900},
        [&](const AppLocalizations& texts) -> QWidget* {
            record(texts);
            return new BuildingPage(world.screens);
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            auto* page = qobject_cast<BuildingPage*>(shown);
            ASSERT_TRUE(page);
            EXPECT_EQ(page->title()->text(), defaultName(texts.language()));
            test::expectShows(page->title(), defaultName(texts.language()));
        });
    ScreenshotGallery::shootDialog(
        "building-page-save-new-recording", {600, 900},
        [&](const AppLocalizations& texts, QWidget* window) {
            record(texts);
            auto* page = new BuildingPage(world.screens, window);
            page->resize(window->size());
            page->show();
            QTest::mouseClick(page->leadingButton(), Qt::LeftButton);
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("نام سناریو را وارد کنید"));
            auto* save = qobject_cast<RenameDialog*>(shown);
            ASSERT_TRUE(save);
            EXPECT_EQ(save->field()->text(), defaultName(texts.language()));
        });
}

// Every part that fades in under `root` shows in full.
bool fadedIn(const QWidget* root) {
    return root->findChildren<QGraphicsOpacityEffect*>().isEmpty();
}

// A region of every kind, one light of it on, in the dark and the light theme: its texts, its
// bar's bulbs on the region's near-black colour, and the items' pictures read at 4.5:1 on what
// they are drawn on. The item pictures take the theme as it is when they are drawn, not as it
// was when the window was made (dark, until the stored choice is read).
TEST(BuildingScreenshots, TheRegionDialogReadsInEitherTheme) {
    BuildingWorld world;
    for (const auto& item : world.building().items())
        if (item->regionId == BuildingWorld::kHall && dynamic_cast<OnOffItem*>(item.get())) {
            item->onUpdateItem(Json{{"st", 1}});
            break;
        }
    const QStringList shots = ScreenshotGallery::shootDialogThemes(
        "region-dialog-hall", {800, 1000},
        [&world](const AppLocalizations& texts, const ThemeColors& colors, QWidget* window) {
            world.screens.texts = texts;
            world.colors = colors;
            RegionDialog::open(window, world.region(BuildingWorld::kHall), world.buildingPtr(),
                               world.screens);
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            ASSERT_TRUE(test::waitUntil([shown] { return fadedIn(shown); }));
            EXPECT_FALSE(shown->findChildren<GenericItemView*>().isEmpty());
            // The bar in reading order: all off, all on, the music's volume and its input.
            auto* frame = shown->findChild<RegionDialogFrame*>();
            ASSERT_NE(frame, nullptr);
            ASSERT_NE(frame->inputButton(), nullptr);
            test::expectBefore(frame->allOffButton(), frame->allOnButton(), texts);
            test::expectBefore(frame->allOnButton(), frame->volumeButton(), texts);
            test::expectBefore(frame->volumeButton(), frame->inputButton(), texts);
            test::expectReadable(shown);
        });
    EXPECT_EQ(shots.size(), 6);
}

} // namespace
} // namespace halvoro
