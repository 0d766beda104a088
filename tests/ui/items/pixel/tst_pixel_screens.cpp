// A pixel strip's tile as the window's presenters make it: its picture by state and type with
// an RGB strip's colour in its centre, a tap that switches it, a long press that asks for its
// programs and its state and opens its dialog; and the dialog's pages as each language lays
// them out.
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "app/AppWindow.h"
#include "core/model/items/pixel/Pixel.h"
#include "ui/building/ItemTiles.h"
#include "ui/items/ItemKinds.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/pixel/PixelDialog.h"
#include "ui/items/pixel/PixelView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <memory>

namespace halvoro {
namespace {

// Gives each test its own strip, presenter table and item world, so no state passes from one test
// to another. A test feeds the strip through onUpdateItem as a board report would, then reads the
// tile, the packets sent or the dialog. The table is built from the base's context and session,
// which are ready because the base is constructed first. The generic presenter gets a callback
// that does nothing, since the strip is expected to have a presenter of its own.
struct PixelWorld : test::ItemDialogWorld {
    PixelWorld()
        : presenters(makeItemPresenters(
              std::make_unique<GenericItemPresenter>([](const std::shared_ptr<Item>&, QWidget*) {},
                                                     context.theme),
              ItemScreenParts{.context = context, .session = itemSessionOf(items.app.app)})) {}

    std::shared_ptr<Pixel> pixel = items.item<Pixel>(ItemTypes::pixel);
    std::unique_ptr<ItemPresenterTable> presenters;
};

TEST(PixelTile, ThePictureFollowsStateAndTypeAndAnRgbStripShowsItsColour) {
    PixelWorld world;
    // makeView returns a bare pointer, and the unique_ptr takes charge of deleting the tile at the
    // end of the test.
    std::unique_ptr<QWidget> view(world.presenters->makeView(*world.pixel));
    // The cast yields null if the table chose another kind of view, and the assertion then stops
    // the test before the pointer is used.
    auto* picture = dynamic_cast<PixelView*>(view.get());
    ASSERT_NE(picture, nullptr) << "the strip draws its own tile";
    // For these rows, state 0 gives the off picture whatever the type, and a dim strip that is on
    // has a picture of its own. The centre needs both the rgb type and state 1: an rgb strip in
    // state 2 keeps the colourful picture but loses its centre.
    const struct {
        PixelType type;
        std::int64_t st;
        ImagesList shown;
        bool centre;
    } cases[] = {
        {PixelType::dim, 0, ImagesList::PixelOff, false},
        {PixelType::rgb, 0, ImagesList::PixelOff, false},
        {PixelType::dim, 1, ImagesList::PixelDim, false},
        {PixelType::rgb, 1, ImagesList::PixelColorful, true},
        {PixelType::rgb, 2, ImagesList::PixelColorful, false},
        {PixelType::relay, 1, ImagesList::PixelColorful, false},
        {PixelType::singleColor, 1, ImagesList::PixelColorful, false},
    };
    // The same item and view serve all the rows, so each row also checks the change from the
    // picture before it.
    for (const auto& each : cases) {
        // The type is set before the report, so whatever the report refreshes already sees the new
        // type.
        world.pixel->type = each.type;
        world.pixel->onUpdateItem(Json{{"st", each.st}});
        EXPECT_EQ(picture->picture(), each.shown) << int(each.type) << " " << each.st;
        EXPECT_EQ(picture->showsCentre(), each.centre) << int(each.type) << " " << each.st;
    }
    world.pixel->type = PixelType::rgb;
    // Pure red makes the check decisive: the strip's colour is high in red and zero in the two
    // other channels.
    world.pixel->onUpdateItem(Json{{"st", 1}, {"r", 255}, {"g", 0}, {"b", 0}});
    // The view was never shown or laid out, so it gets a definite size before it is drawn.
    picture->resize(100, 100);
    const QImage drawn = picture->grab().toImage();
    // The middle is taken from the image's own size, because a grab can hold more pixels than the
    // widget's 100 by 100 when the screen is scaled.
    const QColor centre = drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
    // The centre in the strip's colour, over the middle light, green in the picture.
    EXPECT_GT(centre.red(), 200);
    // The limits leave room for blending at the centre, yet a low green value still rules out the
    // picture's own green light showing through.
    EXPECT_LT(centre.green(), 60);
    EXPECT_LT(centre.blue(), 60);
}

TEST(PixelTile, ATapSwitchesAndALongPressAsksProgramsAndStateAndOpensTheDialog) {
    PixelWorld world;
    world.pixel->onUpdateItem(Json{{"st", 0}, {"br", 60}});
    // packets() hands over what was sent since the last call; this call empties it so that the
    // next comparison sees the tap alone.
    world.packets();
    world.presenters->onClick(world.pixel, &world.over.window);
    // The tap turns state 0 into 1 and keeps the reported brightness of 60. The report named no
    // colour, so the packet carries 255 for each channel.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", world.pixel->id},
                                                       {"com", 2},
                                                       {"st", 1},
                                                       {"br", 60},
                                                       {"r", 255},
                                                       {"g", 255},
                                                       {"b", 255}}}));
    world.presenters->onLongClick(world.pixel, &world.over.window);
    // Comparing whole vectors fixes the order as well as the content: com 4 must go out before com
    // 7, with nothing else between or after.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", world.pixel->id}, {"com", 4}},
                                                  Json{{"id", world.pixel->id}, {"com", 7}}}))
        << "the programs, then the whole state";
    auto* dialog = test::waitShown<PixelDialog>();
    ASSERT_NE(dialog, nullptr) << "the strip's own control dialog";
    test::expectShows(dialog, world.pixel->name());
}

TEST(PixelScreens, Screenshots) {
    PixelWorld world;
    // One report serves every picture below. Its values come back in the checks: state 1 lights
    // the rgb centre, on_br 80 is the percentage looked for on a dim strip, and the two programs
    // fill the rows of the programs page.
    world.pixel->onUpdateItem(
        Json{{"st", 1},
             {"br", 60},
             {"sensorState", 1},
             {"effectsCount", 5},
             {"stepDelay", 200},
             {"timeout", 90000},
             {"deactiveTime", 5000},
             {"on_br", 80},
             {"off_br", 10},
             {"on_color", 0xFF00C853u},
             {"off_color", 0xFF1A237Eu},
             {"r", 255},
             {"g", 128},
             {"b", 0},
             {"programs", Json::array({Json{{"id", 336005}, {"name", "Sunset"}},
                                       Json{{"id", 19}, {"name", "Party"}}})},
             {"done", 1}});
    // These two types differ most in their controls: dim has a brightness control and no colour
    // sliders, rgb the reverse.
    for (const PixelType type : {PixelType::dim, PixelType::rgb}) {
        const QString kind = type == PixelType::dim ? "dim" : "rgb";
        test::ScreenshotGallery::shoot(
            QStringLiteral("pixel-tile-%1").arg(kind), {120, 150},
            [&world, type](const AppLocalizations&) {
                // The type is set inside the builder because one strip is shared by all the shots,
                // and each shot must set it up for itself.
                world.pixel->type = type;
                return new ItemMainView(world.pixel, *world.presenters,
                                        world.colors.zeroPaddingButtonStyle);
            },
            [type](QWidget* shown, const AppLocalizations&) {
                // The tile is wrapped in an ItemMainView, so the strip's own view has to be
                // searched for among its children.
                const auto* view = shown->findChild<PixelView*>();
                ASSERT_NE(view, nullptr);
                EXPECT_EQ(view->picture(), type == PixelType::dim ? ImagesList::PixelDim
                                                                  : ImagesList::PixelColorful);
                EXPECT_EQ(view->showsCentre(), type == PixelType::rgb);
            });
        for (const int page : {0, 1})
            test::ScreenshotGallery::shootDialog(
                QStringLiteral("pixel-dialog-%1-%2").arg(kind, page == 0 ? "status" : "programs"),
                {1280, 800},
                [&world, type, page](const AppLocalizations& texts, QWidget* window) {
                    // The language is set before the dialog is built from world.context, so that
                    // its texts come out in the language being shot.
                    world.language = texts.language();
                    world.pixel->type = type;
                    auto* dialog = new PixelDialog({.pixel = world.pixel}, world.context);
                    DialogRoute::open(window, dialog);
                    // The report arrived before this dialog existed, so the item's views are
                    // updated again once it is open.
                    world.pixel->updateViews();
                    dialog->pager()->setCurrentPage(page);
                },
                [type, page](QWidget* shown, const AppLocalizations& texts) {
                    auto* dialog = qobject_cast<PixelDialog*>(shown);
                    ASSERT_NE(dialog, nullptr);
                    const Language language = texts.language();
                    // The negation turns the pointer into a truth value. For dim both sides are
                    // false, so a brightness control must exist; for rgb both are true, so it must
                    // be absent.
                    EXPECT_EQ(!dialog->face()->brightness(), type != PixelType::dim);
                    EXPECT_EQ(dialog->face()->colourSliders().size(),
                              type == PixelType::rgb ? 3u : 0u);
                    if (page == 0) {
                        test::expectShows(shown, textIn(language, "وضعیت", "Status", "الحالة"));
                        // Arabic expects the English wording here and for smart control, while the
                        // page title above has an Arabic text.
                        test::expectShows(shown, textIn(language, "کنترل پیشفرض", "Default control",
                                                        "Default control"));
                        test::expectShows(shown, textIn(language, "کنترل هوشمند", "Smart control",
                                                        "Smart control"));
                        // This label is expected in Persian whatever the language of the shot.
                        test::expectShows(shown, QStringLiteral("افکت 1"));
                        if (type == PixelType::dim) test::expectShows(shown, percentText(80));
                        // The switch reads from the right in every language: default control
                        // first.
                        EXPECT_GT(dialog->modeSwitch()->segment(0)->x(),
                                  dialog->modeSwitch()->segment(1)->x());
                        test::expectHeader(shown, texts);
                    } else {
                        test::expectShows(shown,
                                          textIn(language, "برنامه ها", "Programs", "البرامج"));
                        test::expectShows(shown, textIn(language, "افزودن", "Add", "يضيف"));
                        test::expectShows(shown, textIn(language, "توقف برنامه ها", "Stop programs",
                                                        "Stop programs"));
                        test::expectShows(shown, QStringLiteral("Sunset"));
                        test::expectShows(shown, QStringLiteral("Party"));
                        // Add leads, and each program's play button leads its row.
                        test::expectBefore(dialog->addButton(), dialog->stopButton(), texts);
                        // The two checks on the first row chain together: play comes before copy
                        // and copy before delete, which fixes the order of all three.
                        test::expectBefore(dialog->playButtons()[0], dialog->copyButtons()[0],
                                           texts);
                        test::expectBefore(dialog->copyButtons()[0], dialog->deleteButtons()[0],
                                           texts);
                    }
                    // Runs for both pages, after the checks that belong to one page.
                    test::expectReadable(shown);
                });
    }
}

} // namespace
} // namespace halvoro
