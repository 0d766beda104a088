// Pictures of the remote tiles, their pictures, the send status and the actions dialog in each
// language, for a person to look at.
#include "../scenario/program/MusicRemoteWorlds.h"
#include "RemoteTileWorld.h"
#include "core/model/scenario/program/actions/ThenRemote.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/RegionDialog.h"
#include "ui/building/RegionView.h"
#include "ui/remote/RemoteIcon.h"
#include "ui/remote/URRemoteView.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/actions/RemoteThenDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::RemoteTileWorld;
using test::ScreenshotGallery;

// Remotes of the store: a television, an air conditioner, one without a name, an RF remote, and
// a lamp whose item is gone.
std::vector<URRemote> storeRemotes(RemoteTileWorld& world) {
    std::vector<URRemote> list;
    // The third value is the device kind. It picks the picture, and the loop below also uses it to
    // find the two remotes that need another item.
    const std::tuple<const char*, const char*, std::int64_t> remotes[] = {
        {"1000001", "تلویزیون", 1},
        {"1000002", "کولر گازی", 9},
        {"1000003", "", 3},
        {"1000004", "درب پارکینگ", 19},
        {"1000005", "آباژور", 10}};
    for (const auto& [id, name, kind] : remotes) {
        URRemote remote = world.remoteOf(id, name, kind);
        remote.regionId = RemoteTileWorld::kStore;
        // remoteOf knows nothing of the RF item, so the RF remote is moved to it here.
        if (kind == 19) remote.itemId = test::itemIdOf(ItemTypes::universalRfRemote);
        // No item has this id, which makes the lamp a remote without device: regions leave it out,
        // and its actions offer binding instead of editing.
        if (kind == 10) remote.itemId = 999'999;
        list.push_back(std::move(remote));
    }
    return list;
}

TEST(RemoteTileScreenshots, EveryDeviceKindsPicture) {
    const auto pictures = ScreenshotGallery::shoot(
        "remote-pictures", {780, 280},
        [](const AppLocalizations&) -> QWidget* {
            auto* sheet = new QWidget;
            auto* grid = new QGridLayout(sheet);
            // Kinds 0 to 19 give the 20 views counted below. Kind 0 has no picture of its own and
            // shows the plain remote.
            for (std::int64_t kind = 0; kind <= 19; ++kind) {
                auto* cell = new QWidget;
                auto* column = new QVBoxLayout(cell);
                column->setContentsMargins(0, 0, 0, 0);
                auto remote = std::make_shared<URRemote>();
                remote->viewType = kind;
                // Built from the remote alone, without a building or screens, the view is a mere
                // picture that cannot be operated.
                auto* picture = new URRemoteView(remote);
                picture->setFixedSize(56, 56);
                column->addWidget(picture, 0, Qt::AlignHCenter);
                // The label is the file name without its folder and the four characters of its
                // ending: a path that ends in /TV.svg gives TV.
                auto* name = new QLabel(
                    imagePath(RemoteIcon{kind}.image()).section(QLatin1Char('/'), -1).chopped(4));
                name->setAlignment(Qt::AlignCenter);
                column->addWidget(name);
                grid->addWidget(cell, int(kind) / 10, int(kind) % 10);
            }
            return sheet;
        },
        [](QWidget* shown, const AppLocalizations&) {
            EXPECT_EQ(shown->findChildren<URRemoteView*>().size(), 20);
            // Kind 9 stands for the first line of the sheet, and kind 18 below for the second.
            test::expectShows(shown, QStringLiteral("AirConditioner"));
            test::expectShows(shown, QStringLiteral("Curtain_V_4"));
        });
    // One picture for each of the three languages.
    EXPECT_EQ(pictures.size(), 3);
}

TEST(RemoteTileScreenshots, ARegionWithRemotesAndTheirActions) {
    RemoteTileWorld world;
    world.loadRemotes(storeRemotes(world));
    // The RF remote is the only one with a key press in the scene, so exactly one tile of the
    // region dialog carries a badge.
    world.recordKeyPressOf("1000004");
    // The language is kept in two places, the texts of the screens and the world's own value. Both
    // are set before a widget is built, or one picture could mix two languages.
    const auto inLanguage = [&world](const AppLocalizations& texts) {
        world.screens.texts = texts;
        world.language = texts.language();
    };
    const auto region = ScreenshotGallery::shoot(
        "remote-region-tile", {300, 300},
        [&](const AppLocalizations& texts) -> QWidget* {
            inLanguage(texts);
            return new ::halvoro::RegionView(world.region(RemoteTileWorld::kStore),
                                             world.buildingPtr(), true, world.screens);
        },
        [](QWidget* shown, const AppLocalizations&) {
            // Not the lamp: a region lists only remotes whose item it can find.
            EXPECT_EQ(shown->findChildren<URRemoteView*>().size(), 4);
        });
    EXPECT_EQ(region.size(), 3);

    // The tiles' names in the theme's ink, dark and light.
    const ThemeColors dark = world.colors;
    const auto dialog = ScreenshotGallery::shootDialogThemes(
        "remote-region-dialog", {900, 700},
        [&](const AppLocalizations& texts, const ThemeColors& colors, QWidget* window) {
            inLanguage(texts);
            // The theme is written into the shared world before the dialog opens; the colours from
            // before are put back after the last picture.
            world.colors = colors;
            RegionDialog::open(window, world.region(RemoteTileWorld::kStore), world.buildingPtr(),
                               world.screens);
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const auto tiles = shown->findChildren<URRemoteView*>();
            ASSERT_EQ(tiles.size(), 4);
            for (URRemoteView* tile : tiles)
                EXPECT_FALSE(tile->thumbnail());
            test::expectShows(shown, QStringLiteral("تلویزیون"));
            // This is the tile of 1000003, whose name is empty. Arabic shows the English words.
            test::expectShows(shown, texts.language() == Language::Persian
                                         ? QStringLiteral("بدون نام")
                                         : QStringLiteral("No name"));
            int badges = 0;
            // Each comparison adds 0 or 1, so the sum is the number of tiles with a badge.
            for (URRemoteView* tile : tiles)
                badges += tile->badge() != nullptr;
            EXPECT_EQ(badges, 1) << "the RF remote's key press is in the scene";
        });
    // Three languages in two themes.
    EXPECT_EQ(dialog.size(), 6);
    // The pictures of the actions below use the same world and would otherwise be drawn in the
    // theme that came last.
    world.colors = dark;

    // The same dialog twice: for a remote whose item exists and for the lamp whose item is gone.
    for (const auto& [name, id] : {std::pair{"remote-actions", "1000001"},
                                   std::pair{"remote-actions-without-device", "1000005"}}) {
        // The id is a plain character pointer, so it is made a string to compare the characters
        // and not the addresses.
        const bool withDevice = std::string(id) == "1000001";
        const auto actions = ScreenshotGallery::shootDialog(
            name, {700, 500},
            [&, id = id](const AppLocalizations& texts, QWidget* window) {
                inLanguage(texts);
                auto* tile = new URRemoteView(world.remote(id), world.buildingPtr(),
                                              world.remoteScreens, {}, window);
                // The tile is needed only to open its actions. Hidden, it stays out of the picture
                // but still belongs to the window, which deletes it.
                tile->hide();
                tile->openActions();
            },
            [&, id = id](QWidget* shown, const AppLocalizations& texts) {
                const auto* remote = world.remote(id).get();
                test::expectHeader(shown, texts,
                                   RemoteActionsDialog::titleFor(*remote, texts.language()));
                test::expectShows(shown, uiText(texts.deleteText()));
                // The edit text follows the language, while the text for binding to a device is
                // one constant for all three.
                test::expectShows(
                    shown, withDevice ? uiText(texts.edit())
                                      : QString::fromUtf8(RemoteActionsDialog::kAssignToDevice));
            });
        EXPECT_EQ(actions.size(), 3);
    }
}

// The remote action of a program offers the remotes by their tiles, which choose a remote on a
// tap.
TEST(RemoteTileScreenshots, TheRemoteActionsGridOfTiles) {
    test::RemotesWorld world;
    // The window's parts, which the tiles' long press reaches.
    const ItemScreenParts parts{.context = {world.colors, world.application().language(),
                                            world.application().snackbar(),
                                            world.application().itemRenames()},
                                .session = itemSessionOf(world.application())};
    // Only the address is kept, so parts must outlive every dialog opened below.
    world.context.items = &parts;
    // Each dialog edits its record through a reference. The records are held by pointer so that
    // they keep their addresses when the vector grows for the next language.
    std::vector<std::unique_ptr<ThenRemote>> records;
    const auto grid = ScreenshotGallery::shootDialog(
        "remote-action-grid", {1000, 700},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.application().language() = texts.language();
            records.push_back(std::make_unique<ThenRemote>());
            DialogRoute::open(window,
                              thenDialog(*records.back(), {world.context, world.buildingPtr()}));
        },
        [](QWidget* shown, const AppLocalizations&) {
            // Here the widget shown is the dialog itself, so it is cast and not searched for among
            // the children.
            auto* dialog = qobject_cast<RemoteThenDialog*>(shown);
            ASSERT_TRUE(dialog);
            ASSERT_EQ(dialog->tiles().size(), 1u) << "not the conditioner, not the remote gone";
            const auto tiles = dialog->tiles()[0]->findChildren<URRemoteView*>();
            ASSERT_EQ(tiles.size(), 1);
            EXPECT_FALSE(tiles[0]->thumbnail()) << "its long press offers the remote's actions";
            // It fills its square cell, inside the cell's margins.
            const QRect cell = dialog->tiles()[0]->rect();
            EXPECT_EQ(tiles[0]->height(), tiles[0]->width());
            // The tile must take more than three quarters of the cell: in a cell 200 high, at
            // least 151.
            EXPECT_GT(tiles[0]->height(), cell.height() * 3 / 4);
            test::expectShows(shown, QStringLiteral("TV"));
        });
    EXPECT_EQ(grid.size(), 3);
}

} // namespace
} // namespace halvoro
