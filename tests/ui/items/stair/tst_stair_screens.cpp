// A stair light's tile as the window's presenters make it: its steps lit while on, a tap that
// switches it, and a long press that asks the board for its state and opens its control dialog.
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "app/AppWindow.h"
#include "core/model/items/stair/Stair.h"
#include "ui/building/ItemTiles.h"
#include "ui/items/ItemKinds.h"
#include "ui/items/stair/StairConfigDialog.h"
#include "ui/items/stair/StairDialog.h"
#include "ui/items/stair/StairView.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoro {
namespace {

// Checks the stair light's tile as the presenter table makes it, then takes pictures of the tile
// and of both dialogs. The first test feeds states in with onUpdateItem and reads from packets()
// what a tap and a long press send. The screenshot test takes one light through all its shots, so
// a state, a type or options set for one shot remain for the next, and their order matters. Each
// shot has a builder that prepares and opens something and a check that looks at what is shown.
struct StairWorld : test::ItemDialogWorld {
    StairWorld()
        : presenters(makeItemPresenters(
              std::make_unique<GenericItemPresenter>([](const std::shared_ptr<Item>&, QWidget*) {},
                                                     context.theme),
              ItemScreenParts{.context = context, .session = itemSessionOf(items.app.app)})) {}

    std::shared_ptr<Stair> stair = items.item<Stair>(ItemTypes::stair);
    std::unique_ptr<ItemPresenterTable> presenters;
};

TEST(StairTile, ThePictureFollowsTheOutputATapSwitchesAndALongPressOpensItsDialog) {
    StairWorld world;
    std::unique_ptr<QWidget> view(world.presenters->makeView(*world.stair));
    auto* picture = dynamic_cast<StairView*>(view.get());
    ASSERT_NE(picture, nullptr) << "the stair light draws its own tile";
    // State 2 is drawn as on, and the loop ends there, so the first tap below starts from it. The
    // amplifier differs in that a tap in state 2 switches it on.
    const std::pair<std::int64_t, ImagesList> pictures[] = {
        {0, ImagesList::StairsOff}, {1, ImagesList::StairsOn}, {2, ImagesList::StairsOn}};
    for (const auto& [st, shown] : pictures) {
        world.stair->onUpdateItem(Json{{"st", st}});
        EXPECT_EQ(picture->picture(), shown) << st;
    }

    // Empties the list, so that the comparison below sees the tap's command alone.
    world.packets();
    world.presenters->onClick(world.stair, &world.over.window);
    // The command carries the whole output and not just st. No update here has set the brightness
    // or the colours, so 100 and 255 are the values the light started with.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", world.stair->id},
                                                       {"com", 2},
                                                       {"st", 0},
                                                       {"br", 100},
                                                       {"r", 255},
                                                       {"g", 255},
                                                       {"b", 255}}}))
        << "on in state 2: the tap switches off";
    world.stair->onUpdateItem(Json{{"st", 0}});
    world.presenters->onClick(world.stair, &world.over.window);
    // at(0) throws when nothing was sent, which fails the test instead of reading past the end.
    EXPECT_EQ(world.packets().at(0)["st"], 1);

    // A long press sends only the request for the state, the same com 7 as for other kinds, and
    // switches nothing.
    world.presenters->onLongClick(world.stair, &world.over.window);
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", world.stair->id}, {"com", 7}}}));
    auto* dialog = test::waitShown<StairDialog>();
    ASSERT_NE(dialog, nullptr) << "the light's own control dialog";
    test::expectShows(dialog, world.stair->name());
}

TEST(StairScreens, Screenshots) {
    StairWorld world;
    for (const std::int64_t st : {0, 1})
        test::ScreenshotGallery::shoot(
            QStringLiteral("stair-tile-%1").arg(st ? "on" : "off"), {120, 150},
            [&world, st](const AppLocalizations&) {
                // Set before the tile is made, so the tile must take its first picture from the
                // light.
                world.stair->onUpdateItem(Json{{"st", st}});
                return new ItemMainView(world.stair, *world.presenters,
                                        world.colors.zeroPaddingButtonStyle);
            },
            [st](QWidget* shown, const AppLocalizations&) {
                // The tile wraps its picture, so the picture view is looked up among its children.
                const auto* view = shown->findChild<ItemPictureView*>();
                ASSERT_NE(view, nullptr);
                EXPECT_EQ(view->picture(), st ? ImagesList::StairsOn : ImagesList::StairsOff);
            });
    test::ScreenshotGallery::shootDialog(
        "stair-long-press", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            // The presenter is given only the light and the window, so the language has to be in
            // the world before the dialog opens.
            world.language = texts.language();
            world.presenters->onLongClick(world.stair, window);
        },
        [&world](QWidget* shown, const AppLocalizations&) {
            ASSERT_NE(qobject_cast<StairDialog*>(shown), nullptr);
            test::expectShows(shown, world.stair->name());
            test::expectReadable(shown);
        });
    // Fills the values that the dialogs below show. An effectsCount of 5 brings the effect row,
    // which the check further down looks for. No effect is reported, and the row then names the
    // first one.
    world.stair->onUpdateItem(Json{{"st", 1},
                                   {"br", 60},
                                   {"sensorState", 1},
                                   {"effectsCount", 5},
                                   {"stepDelay", 200},
                                   {"timeout", 90000},
                                   {"on_br", 80},
                                   {"off_br", 10},
                                   {"r", 255},
                                   {"g", 128},
                                   {"b", 0}});
    // In both themes: the header's buttons take the theme's text colour.
    for (const StairType type : {StairType::dim, StairType::rgb})
        test::ScreenshotGallery::shootDialogThemes(
            QStringLiteral("stair-dialog-%1").arg(type == StairType::dim ? "dim" : "rgb"),
            {1280, 800},
            [&world, type](const AppLocalizations& texts, const ThemeColors& colors,
                           QWidget* window) {
                world.language = texts.language();
                // As with the language, the colours have to be in place before the dialog is made.
                world.colors = colors;
                // The dialog chooses its controls when it opens, so the type comes before the long
                // press: dim gets the brightness slider and no colour sliders, rgb gets three
                // colour sliders and no brightness.
                world.stair->type = type;
                world.presenters->onLongClick(world.stair, window);
            },
            [type](QWidget* shown, const AppLocalizations& texts) {
                auto* dialog = qobject_cast<StairDialog*>(shown);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->brightness() != nullptr, type == StairType::dim);
                EXPECT_EQ(dialog->colourSliders().size(), type == StairType::rgb ? 3u : 0u);
                // The third text repeats the English one, so this label is expected in English
                // wherever the language is neither Persian nor English.
                test::expectShows(shown, textIn(texts.language(), "کنترل هوشمند", "Smart control",
                                                "Smart control"));
                test::expectShows(shown, QStringLiteral("افکت 1"));
                test::expectReadable(shown);
            });
    // Replaces the options with a first output and a number of steps but no sensors. 3 and 12
    // satisfy their part of the rule, so the missing sensors alone keep Save hidden.
    world.stair->options = Json{{"type", "dim"}, {"start_on", 3}, {"stair_count", 12}};
    test::ScreenshotGallery::shootDialog(
        "stair-config", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            // Opened directly and without a save function, which this shot does not need: it never
            // presses Save.
            DialogRoute::open(window, new StairConfigDialog(world.stair, world.context, nullptr));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            auto* dialog = qobject_cast<StairConfigDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            // The row labels read in Persian in every language; the title follows it.
            test::expectShows(shown, QStringLiteral("سنسور ابتدا : نامشخص"));
            test::expectShows(shown, QStringLiteral("تعداد پله : 12"));
            test::expectShows(shown, textIn(texts.language(), "ویرایش", "Edit", "يحرر"));
            EXPECT_FALSE(dialog->saveButton()->isVisible()) << "no sensors chosen";
            test::expectReadable(shown);
        });
}

} // namespace
} // namespace halvoro
