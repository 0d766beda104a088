// A curtain's tile through its run, its tap, and its dialog: driven through their widgets, with
// what reaches the board and what shows.
#include "../ItemScreens.h"
#include "core/model/items/curtain/Curtain.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/CommandRow.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/curtain/CurtainDialog.h"
#include "ui/items/curtain/CurtainPresenter.h"
#include "ui/items/curtain/CurtainView.h"
#include "ui/items/curtain/HorizontalDoorAnimation.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Besides the account's vertical curtain (7 pictures, 7 s): one curtain of each other axis.
constexpr std::int64_t kSideways = 6001, kGate = 6002, kBare = 6003;

// The account's items with three more curtains, so that the tests below meet each way a curtain
// can be drawn: two numbered picture series picked by the options, a third for a curtain without
// options, and a gate that plays an animation. Each is a copy of the account's own curtain with
// another id and other options, so the rest of the record stays valid.
Json accountItems() {
    Json items = test::itemRecordsOfEveryKind();
    Json curtain;
    // Kept as a copy, not a reference, since the `push_back` calls below may move the array's
    // elements.
    for (const Json& item : items)
        if (item["id"] == test::itemIdOf(ItemTypes::curtain)) curtain = item;
    const struct {
        std::int64_t id;
        Json options;
    } more[] = {
        {kSideways, Json{{"type", "horizontal_curtain"}, {"timer", 5000}}},
        {kGate, Json{{"type", "horizontal_door"}, {"timer", 6000}}},
        {kBare, nullptr},
    };
    for (const auto& extra : more) {
        Json record = curtain;
        record["id"] = extra.id;
        record["options"] = extra.options;
        items.push_back(record);
    }
    return items;
}

// The four curtains in one application, looked up by id. Without an id, both methods mean the
// account's vertical curtain.
struct CurtainWorld : test::ItemScreens {
    CurtainWorld() : ItemScreens(accountItems()) {}
    std::shared_ptr<Curtain> curtain(std::int64_t id = test::itemIdOf(ItemTypes::curtain)) {
        return item<Curtain>(id);
    }
    CurtainDialog* openDialog(std::int64_t id = test::itemIdOf(ItemTypes::curtain)) {
        return open(new CurtainDialog(curtain(id), context));
    }
};

// Turns a picture back into its name, so that a failed check prints "Curtain_V_3" and not a bare
// enum value. It tries the 21 names of three series and seven frames. "none" means the view has no
// picture, as with the sliding gate, and "other" a picture outside the three series.
std::string pictureName(std::optional<ImagesList> picture) {
    if (!picture) return "none";
    for (const char* prefix : {"Curtain_H_", "Curtain_V_", "Door_V_"})
        for (int frame = 1; frame <= 7; ++frame)
            if (imageNamed(prefix + std::to_string(frame)) == picture)
                return prefix + std::to_string(frame);
    return "other";
}

TEST(CurtainTile, PicturesRunOnePeriodApartAndStopWithTheMotor) {
    CurtainWorld world;
    struct Case {
        std::int64_t id;
        std::int64_t periodMs;
        std::vector<std::string> opening;
    };
    // The highest number is the closed curtain and 1 the open one. The period is the travel time
    // shared among the pictures: 5000 ms over the 5 of the sideways curtain is 1000 ms. The last
    // name is repeated to show that the run holds at its end and does not wrap round.
    const Case cases[] = {
        {test::itemIdOf(ItemTypes::curtain),
         1000,
         {"Curtain_V_7", "Curtain_V_6", "Curtain_V_5", "Curtain_V_4", "Curtain_V_3", "Curtain_V_2",
          "Curtain_V_1", "Curtain_V_1"}},
        {kSideways,
         1000,
         {"Curtain_H_5", "Curtain_H_4", "Curtain_H_3", "Curtain_H_2", "Curtain_H_1",
          "Curtain_H_1"}},
        {kBare,
         1000,
         {"Door_V_6", "Door_V_5", "Door_V_4", "Door_V_3", "Door_V_2", "Door_V_1", "Door_V_1"}},
    };
    for (const Case& c : cases) {
        const auto curtain = world.curtain(c.id);
        CurtainView view(*curtain);
        EXPECT_EQ(pictureName(view.picture()), c.opening.front()) << c.id << ": at rest, closed";
        curtain->onUpdateItem(Json{{"state", Curtain::kOpening}});
        std::vector<std::string> shown;
        // The picture is read before the clock moves, so reading n is taken n periods after the
        // report. For the vertical curtain, reading 6 at 6000 ms is the first "Curtain_V_1", and
        // reading 7 at 7000 ms must still be that.
        for (std::size_t step = 0; step < c.opening.size(); ++step) {
            shown.push_back(pictureName(view.picture()));
            world.items.app.clock.advance(c.periodMs);
        }
        EXPECT_EQ(shown, c.opening) << c.id;
    }
    // Closing runs the other way, and a stop freezes the picture.
    const auto curtain = world.curtain(kSideways);
    CurtainView view(*curtain);
    // The loop above left this curtain fully open, so closing starts from "Curtain_H_1". Two
    // periods of 1000 ms later it is at "Curtain_H_3".
    curtain->onUpdateItem(Json{{"state", Curtain::kClosing}});
    EXPECT_EQ(pictureName(view.picture()), "Curtain_H_1");
    world.items.app.clock.advance(2000);
    EXPECT_EQ(pictureName(view.picture()), "Curtain_H_3");
    curtain->onUpdateItem(Json{{"state", Curtain::kStopped}});
    // Five more periods would have been enough to reach the closed end, "Curtain_H_5", had the
    // stop not ended the run.
    world.items.app.clock.advance(5000);
    EXPECT_EQ(pictureName(view.picture()), "Curtain_H_3");
}

TEST(CurtainTile, ASlidingGatePlaysItsAnimationOnATapWhateverTheMotor) {
    CurtainWorld world;
    const auto gate = world.curtain(kGate);
    CurtainView view(*gate);
    view.resize(150, 150);
    view.show();
    // The gate has no still picture. The view holds an animation widget in its place, and that is
    // what the taps must reach.
    EXPECT_EQ(view.picture(), std::nullopt);
    HorizontalDoorAnimation* animation = view.animation();
    ASSERT_NE(animation, nullptr);
    gate->onUpdateItem(Json{{"state", Curtain::kOpening}});
    EXPECT_FALSE(animation->playing()) << "the motor does not move it";
    EXPECT_EQ(animation->progress(), 0);
    QTest::mouseClick(animation, Qt::LeftButton);
    EXPECT_TRUE(animation->playing());
    // The world's clock is not advanced here: the animation gets on while the wait runs the event
    // loop.
    EXPECT_TRUE(test::waitUntil([animation] { return animation->progress() > 0.05; }));
    // One play is a full round trip: open at half of its progress and closed again at its end.
    EXPECT_DOUBLE_EQ(HorizontalDoorAnimation::openingAt(0.5), 1);
    EXPECT_DOUBLE_EQ(HorizontalDoorAnimation::openingAt(1), 0);
}

TEST(CurtainTile, TapAsksTheStateThenOpensTheDialogAndALongPressDoesNothing) {
    CurtainWorld world;
    const auto presenter = makeCurtainPresenter(world.context);
    const auto curtain = world.curtain();
    // The long press goes first, while nothing has been sent yet, so an empty list can only speak
    // for it.
    presenter->onLongClick(curtain, &world.over.window);
    EXPECT_TRUE(world.packets().empty());
    presenter->onClick(curtain, &world.over.window);
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", curtain->id}, {"com", 7}}}));
    EXPECT_TRUE(test::waitUntil([] { return test::shownWidget<CurtainDialog>() != nullptr; }));
}

TEST(CurtainDialog, EachButtonSendsItsStateAndThePictureWaitsForTheBoard) {
    CurtainWorld world;
    auto* dialog = world.openDialog();
    const auto curtain = world.curtain();
    // In the order of the buttons: open, stop, close.
    const std::int64_t expected[] = {Curtain::kOpening, Curtain::kStopped, Curtain::kClosing};
    ASSERT_EQ(dialog->buttons().size(), 3);
    // `packets()` empties the list on each pass, so each press must have sent exactly one packet,
    // with its own state.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(dialog->buttons()[i]->findChild<QPushButton*>(), Qt::LeftButton);
        EXPECT_EQ(
            world.packets(),
            std::vector<Json>({Json{{"id", curtain->id}, {"com", 2}, {"state", expected[i]}}}))
            << i;
    }
    // Three presses and three seconds later the picture is still the closed one, because a press
    // only sends. The run starts with the board's report, and one period after it the picture is
    // "Curtain_V_6".
    world.items.app.clock.advance(3000);
    EXPECT_EQ(pictureName(dialog->picture()->picture()), "Curtain_V_7");
    curtain->onUpdateItem(Json{{"state", Curtain::kOpening}});
    world.items.app.clock.advance(1000);
    EXPECT_EQ(pictureName(dialog->picture()->picture()), "Curtain_V_6");
    QTest::mouseClick(dialog->picture(), Qt::LeftButton);
    EXPECT_TRUE(world.packets().empty()) << "a tap on the picture sends nothing";
}

TEST(CurtainDialog, ArrowsFollowTheAxisAndTheReadingDirection) {
    using S = Symbol;
    // Up and down stay the same in every language here, while the sideways arrows swap: opening
    // points left in English and right in Persian and Arabic, which are read from the right.
    const struct {
        std::int64_t id;
        Language language;
        S open, close;
    } cases[] = {
        {test::itemIdOf(ItemTypes::curtain), Language::English, S::ArrowUp, S::ArrowDown},
        {kBare, Language::Persian, S::ArrowUp, S::ArrowDown},
        {kSideways, Language::English, S::ArrowLeft, S::ArrowRight},
        {kSideways, Language::Persian, S::ArrowRight, S::ArrowLeft},
        {kGate, Language::Arabic, S::ArrowRight, S::ArrowLeft},
    };
    for (const auto& c : cases) {
        CurtainWorld world;
        // The language has to be in place before the dialog is opened, as its arrows are chosen
        // for it. A new world for each case keeps the dialogs apart.
        world.language = c.language;
        auto* dialog = world.openDialog(c.id);
        const auto& rows = dialog->buttons();
        EXPECT_EQ(symbolOf(rows[0]), c.open) << c.id;
        EXPECT_EQ(symbolOf(rows[1]), S::Pause) << c.id;
        EXPECT_EQ(symbolOf(rows[2]), c.close) << c.id;
    }
}

// A row of tile pictures, one per picture of the run from closed to open, with the tile's
// margin.
QWidget* tileStrip(CurtainWorld& world, std::int64_t id, int frames) {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    const auto curtain = world.curtain(id);
    // Counts down because the closed picture has the highest number: 7 frames give tiles from
    // "Curtain_V_7" to "Curtain_V_1". The frame is set on the item itself, without a report or the
    // clock, and the item is left at frame 1.
    for (int frame = frames; frame >= 1; --frame) {
        curtain->frame = frame;
        const ImagesList picture = curtainPicture(*curtain).value_or(ImagesList::Device);
        auto* tile = new QWidget;
        auto* inTile = new QVBoxLayout(tile);
        inTile->setContentsMargins(CurtainView::kMargin, CurtainView::kMargin, CurtainView::kMargin,
                                   CurtainView::kMargin);
        // The picture is captured by value. The view asks for it when it needs it, and by then the
        // curtain's frame has moved on, so reading the curtain there could give every tile the
        // same picture.
        inTile->addWidget(new ItemPictureView([picture] { return picture; }));
        row->addWidget(tile);
    }
    return strip;
}

TEST(CurtainScreens, Screenshots) {
    CurtainWorld world;
    const struct {
        const char* name;
        std::int64_t id;
        int frames;
    } strips[] = {{"vertical-curtain", test::itemIdOf(ItemTypes::curtain), 7},
                  {"horizontal-curtain", kSideways, 5},
                  {"vertical-door", kBare, 6}};
    // A strip is 120 pixels wide for each picture, so the vertical curtain's 7 make 840 × 130.
    for (const auto& strip : strips)
        test::ScreenshotGallery::shoot(QStringLiteral("curtain-tiles-%1").arg(strip.name),
                                       {strip.frames * 120, 130},
                                       [&world, strip](const AppLocalizations&) {
                                           return tileStrip(world, strip.id, strip.frames);
                                       });
    test::ScreenshotGallery::shoot(
        QStringLiteral("curtain-tile-horizontal-door"), {120, 120},
        [&world](const AppLocalizations&) { return new CurtainView(*world.curtain(kGate)); });
    for (const std::int64_t id : {test::itemIdOf(ItemTypes::curtain), kSideways}) {
        test::ScreenshotGallery::shootDialog(
            QStringLiteral("curtain-dialog-%1").arg(id == kSideways ? "horizontal" : "vertical"),
            {1280, 800},
            [&world, id](const AppLocalizations& texts, QWidget* window) {
                world.language = texts.language();
                // The strips above left these curtains at frame 1, so the frame is set again to
                // show a half-way picture in the dialog.
                world.curtain(id)->frame = 3;
                DialogRoute::open(window, new CurtainDialog(world.curtain(id), world.context));
            },
            [](QWidget* shown, const AppLocalizations& texts) {
                const Language language = texts.language();
                test::expectHeader(shown, texts);
                test::expectShows(
                    shown, textIn(language, "کنترل کرکره", "Shutter control", "Shutter control"));
                for (const auto& [fa, en] : {std::pair{"باز کردن", "open"},
                                             std::pair{"توقف", "stop"}, std::pair{"بستن", "close"}})
                    test::expectShows(shown, textIn(language, fa, en, en));
            });
    }
}

} // namespace
} // namespace halvoro
