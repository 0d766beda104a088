// A door's tile, its tap and its dialog: driven through their widgets, with what reaches the
// board and what shows.
#include "../ItemScreens.h"
#include "core/model/items/door/Door.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/CommandRow.h"
#include "ui/items/common/TappableView.h"
#include "ui/items/door/DoorDialog.h"
#include "ui/items/door/DoorPresenter.h"
#include "ui/items/door/DoorView.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Checks what a door shows and sends by feeding it reports through onUpdateItem and comparing the
// packets that taps produce. DoorWorld takes its item, window and dialog handling from
// KindScreens, set up for the door kind. The two directions stay apart: a command goes out without
// touching the door's fields, and the picture changes when a report comes in. Each packet
// comparison covers only what was sent since the previous one, so the order of taps and checks
// matters. Dialogs open through the event loop, which is why tests wait for them.
struct DoorWorld : test::KindScreens<Door, DoorDialog> {
    DoorWorld() : KindScreens(ItemTypes::door) {}
    std::shared_ptr<Door> door() { return item(); }
};

// Returns a list rather than a single dialog because a tap on the dialog's picture opens a second
// one over the first. Hidden dialogs are left out, so the size is the number the user sees.
std::vector<DoorDialog*> shownDoorDialogs() {
    std::vector<DoorDialog*> shown;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = qobject_cast<DoorDialog*>(widget); dialog && dialog->isVisible())
            shown.push_back(dialog);
    return shown;
}

TEST(DoorTile, OpenOnlyAtStateTwoAndAResetCloses) {
    DoorWorld world;
    const auto door = world.door();
    DoorView view(*door);
    EXPECT_EQ(view.picture(), ImagesList::DoorClose) << "a new door is closed";
    // The order matters: each report reverses the picture left by the one before, so a report that
    // was ignored would fail. A reset closes an open door, but when the same report also has state
    // 2, the state wins and the door is open.
    const struct {
        const char* report;
        ImagesList picture;
    } cases[] = {{R"({"st": 2})", ImagesList::DoorOpen},
                 {R"({"st": 3})", ImagesList::DoorClose},
                 {R"({"st": 2})", ImagesList::DoorOpen},
                 {R"({"reset": 0})", ImagesList::DoorClose},
                 {R"({"reset": 0, "st": 2})", ImagesList::DoorOpen},
                 {R"({"st": 0})", ImagesList::DoorClose}};
    for (const auto& c : cases) {
        door->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(view.picture(), c.picture) << c.report;
    }
}

TEST(DoorTile, TapAsksTheStateThenOpensTheDialogAndALongPressDoesNothing) {
    DoorWorld world;
    const auto presenter = makeDoorPresenter(world.context);
    const auto door = world.door();
    // The long press comes first, while nothing has been sent, so an empty list proves that it
    // sends nothing.
    presenter->onLongClick(door, &world.over.window);
    EXPECT_TRUE(world.packets().empty());
    presenter->onClick(door, &world.over.window);
    // A tap on the tile only asks for the state; it never moves the door.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", door->id}, {"com", 7}}}));
    EXPECT_TRUE(test::waitUntil([] { return shownDoorDialogs().size() == 1; }));
}

TEST(DoorDialog, OpenCloseAndStopSendTheirStates) {
    DoorWorld world;
    auto* dialog = world.openDialog();
    const auto door = world.door();
    // Listed in the order of the dialog's buttons, since the loop pairs them by index: up opens
    // with 2, down closes with 1, pause stops with 3.
    const struct {
        Symbol symbol;
        std::int64_t state;
    } expected[] = {{Symbol::ArrowUp, 2}, {Symbol::ArrowDown, 1}, {Symbol::Pause, 3}};
    // Fatal, because the loop below indexes three buttons.
    ASSERT_EQ(dialog->buttons().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(symbolOf(dialog->buttons()[i]), expected[i].symbol) << i;
        // The click goes to the push button inside the control, as a click sent to the outer
        // widget would not pass through it.
        QTest::mouseClick(dialog->buttons()[i]->findChild<QPushButton*>(), Qt::LeftButton);
        // The command names its field "state", while reports from the board use "st".
        EXPECT_EQ(
            world.packets(),
            std::vector<Json>({Json{{"id", door->id}, {"com", 2}, {"state", expected[i].state}}}))
            << i;
    }
    // The last command sent was 3, yet the field is still 1, as no report has come in.
    EXPECT_EQ(door->st, 1) << "the dialog changes no field";
}

TEST(DoorDialog, PictureFollowsReportsAndATapOnItOpensAnotherOverIt) {
    DoorWorld world;
    auto* dialog = world.openDialog();
    EXPECT_TRUE(dialog->historyButton()->isVisibleTo(dialog)) << "the door keeps a log";
    EXPECT_EQ(dialog->picture()->size(), QSize(DoorDialog::kPictureSide, DoorDialog::kPictureSide));
    // The picture widget wraps a view; the cast proves that it is the door's own tile, which can
    // then be asked for its picture.
    auto* view = dynamic_cast<DoorView*>(dialog->picture()->view());
    ASSERT_NE(view, nullptr);
    world.door()->onUpdateItem(Json{{"st", 2}});
    EXPECT_EQ(view->picture(), ImagesList::DoorOpen);

    QTest::mouseClick(dialog->picture(), Qt::LeftButton);
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", world.door()->id}, {"com", 7}}}));
    // Two visible dialogs mean that the first stays open beneath the new one.
    EXPECT_TRUE(test::waitUntil([] { return shownDoorDialogs().size() == 2; }));
}

TEST(DoorScreens, Screenshots) {
    DoorWorld world;
    const struct {
        const char* name;
        std::int64_t st;
    } tiles[] = {{"closed", 1}, {"open", 2}};
    for (const auto& tile : tiles)
        test::ScreenshotGallery::shoot(QStringLiteral("door-tile-%1").arg(tile.name), {120, 120},
                                       [&world, tile](const AppLocalizations&) {
                                           world.door()->onUpdateItem(Json{{"st", tile.st}});
                                           return new DoorView(*world.door());
                                       });
    // Sets the state for the dialog's shots explicitly, so they don't depend on which tile was
    // drawn last.
    world.door()->onUpdateItem(Json{{"st", 2}});
    test::ScreenshotGallery::shootDialog(
        "door-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            DialogRoute::open(window, new DoorDialog(world.door(), world.context));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectHeader(shown, texts, QStringLiteral("door item"));
            test::expectShows(shown, textIn(language, "وضعیت", "Status", "الحالة"));
            // The English word is passed twice, so the Arabic dialog is expected to show "open",
            // "close" and "stop" in English, while the Persian one has its own words.
            for (const auto& [fa, en] : {std::pair{"باز کردن", "open"}, std::pair{"بستن", "close"},
                                         std::pair{"توقف", "stop"}})
                test::expectShows(shown, textIn(language, fa, en, en));
        });
}

} // namespace
} // namespace halvoro
