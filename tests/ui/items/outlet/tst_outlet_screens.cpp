// An outlet's tile, its tap and long press, and its dialog: driven through their widgets, with
// what reaches the board and what shows.
#include "../../toolkit/DialogWindow.h"
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "core/model/building/Building.h"
#include "core/model/items/outlet/Outlet.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "testkit/Redraws.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/items/outlet/ItemViewSelectorDialog.h"
#include "ui/items/outlet/OutletDialog.h"
#include "ui/items/outlet/OutletPresenter.h"
#include "ui/items/outlet/OutletView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using Unit = PersianTimePickerDialog::Unit;

// Adds the outlet, its dialog and its expected telegrams to the shared dialog world. The outlet is
// looked up anew on each call and is the one the tests feed reports to with onUpdateItem, so no
// board answers a telegram here.
struct OutletWorld : test::ItemDialogWorld {
    std::shared_ptr<Outlet> outlet() { return items.item<Outlet>(ItemTypes::outlet); }
    OutletDialog* open() {
        // The base class name is needed because this open() hides the base one; an unqualified
        // call would find only the overload without arguments.
        return ItemDialogWorld::open(
            new OutletDialog(outlet(), context, items.app.app.displaySettings()));
    }
    // Builds a whole expected telegram from the outlet's id and the keys given as JSON text, so
    // {"com": 7} becomes the id plus com 7. Tests compare for equality, which makes an extra or
    // missing key in the sent telegram fail as well.
    Json telegram(const char* keys) {
        Json expected = Json{{"id", outlet()->id}};
        const Json own = parseJson(keys);
        for (const auto& [key, value] : own.items())
            expected[key] = value;
        return expected;
    }
};

TEST(OutletTile, PictureFollowsTheStateAndTheBuildingsIconStyle) {
    OutletWorld world;
    const auto outlet = world.outlet();
    OutletView view(*outlet);
    auto& setting = world.items.building().setting;
    // State 2 counts as on, like 1. A style is used only when it is a known index: itemViewsCount
    // is one past the last and -1 is below the first, and both fall back to the plain socket
    // picture.
    const struct {
        std::int64_t st;
        std::optional<std::int64_t> style;
        QString path;
    } cases[] = {
        {0, std::nullopt, imagePath(ImagesList::SocketOff)},
        {1, std::nullopt, imagePath(ImagesList::SocketOn)},
        {2, std::int64_t(ItemViews::tv), itemViewImagePath(ItemViews::tv, true)},
        {0, std::int64_t(ItemViews::espresso), itemViewImagePath(ItemViews::espresso, false)},
        {1, std::int64_t(itemViewsCount), imagePath(ImagesList::SocketOn)},
        {1, std::int64_t(-1), imagePath(ImagesList::SocketOn)},
    };
    for (const auto& c : cases) {
        // The cases share one building setting, so the style of the case before is cleared first;
        // otherwise it would leak into a case with none. Styles are keyed by the outlet's id
        // written as a string.
        setting.itemViews.clear();
        if (c.style) setting.itemViews[std::to_string(outlet->id)] = *c.style;
        // The report comes after the style is in place, so a redraw it causes finds both the new
        // state and the new style.
        outlet->onUpdateItem(Json{{"st", c.st}});
        // In the failure text -9 stands for no style, which keeps that case apart from the real
        // style value -1.
        EXPECT_EQ(view.path(), c.path) << c.st << " " << c.style.value_or(-9);
    }
}

TEST(OutletTile, TapAndLongPressAskTheStateAndOpenTheDialogWithoutSwitching) {
    OutletWorld world;
    const auto presenter =
        makeOutletPresenter(world.context, world.items.app.app.displaySettings());
    const auto outlet = world.outlet();
    for (const bool longPress : {false, true}) {
        if (longPress)
            presenter->onLongClick(outlet, &world.over.window);
        else
            presenter->onClick(outlet, &world.over.window);
        // The list must hold exactly this one request, so a switching telegram beside it would
        // fail. Reading the packets also takes them, which is why the second round again expects
        // one and not two.
        EXPECT_EQ(world.packets(), std::vector<Json>({world.telegram(R"({"com": 7})")}));
        auto* dialog = test::waitShown<OutletDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(DialogRoute::closeEnclosing(dialog));
        // The first dialog has to be gone before the next round, or the wait there could find it
        // and pass without the long press opening anything.
        ASSERT_TRUE(test::waitUntil([] { return !test::shownWidget<OutletDialog>(); }));
    }
}

TEST(OutletDialog, PictureTapSwitchesAndTheStatusRowsKeepProtectionAndDelayAtOnce) {
    OutletWorld world;
    world.outlet()->onUpdateItem(Json{{"st", 1}, {"delay", 30000}, {"protected", 0}});
    auto* dialog = world.open();
    QTest::mouseClick(dialog->picture(), Qt::LeftButton);
    // The outlet is on, so the tap asks for st 0 and sends the delay and protection along
    // unchanged.
    EXPECT_EQ(world.packets(), std::vector<Json>({world.telegram(
                                   R"({"com": 2, "st": 0, "delay": 30000, "protected": 0})")}));

    ItemRow* protection = dialog->rows().at(0);
    EXPECT_EQ(protection->text(), "unprotected");
    EXPECT_EQ(protection->picture(), ImagesList::Cancel);
    QTest::mouseClick(protection->button(), Qt::LeftButton);
    // st is still 1 although the tap just asked for 0: the switch waits for the board's report,
    // and none comes in this test. Protection differs, as its row changes at once.
    EXPECT_EQ(world.packets(), std::vector<Json>({world.telegram(
                                   R"({"com": 3, "st": 1, "delay": 30000, "protected": 1})")}));
    EXPECT_EQ(protection->text(), "protected") << "shown before the board answers";
    EXPECT_EQ(protection->picture(), ImagesList::Checked);

    ItemRow* delay = dialog->rows().at(1);
    EXPECT_EQ(test::withoutMarks(delay->text()), "30 Second");
    QTest::mouseClick(delay->button(), Qt::LeftButton);
    auto* picker = test::waitShown<PersianTimePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->wheel(Unit::Hour), nullptr) << "minutes and seconds only";
    ASSERT_NE(picker->wheel(Unit::Minute), nullptr);
    EXPECT_EQ(picker->wheel(Unit::Minute)->value(), 0) << "the picker starts at zero";
    EXPECT_EQ(picker->wheel(Unit::Minute)->values().back(), 4);
    // The wheels start at zero and not at the present 30 s, so the turns give the new delay
    // itself: 1 minute and 30 seconds is 90 s, sent as 90000. Starting from the old delay would
    // have given 120000.
    picker->wheel(Unit::Minute)->turn(1);
    picker->wheel(Unit::Second)->turn(30);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    // This looks at the sent list without taking from it, so the telegram is still there for
    // packets() below.
    ASSERT_TRUE(test::waitUntil([&world] { return !world.items.app.sent.all.empty(); }));
    // Protection goes out as 1, the value chosen above, though no report has confirmed it.
    EXPECT_EQ(world.packets(), std::vector<Json>({world.telegram(
                                   R"({"com": 10, "st": 1, "delay": 90000, "protected": 1})")}));
    EXPECT_EQ(test::withoutMarks(delay->text()), "1 Minute and 30 Second");
}

TEST(OutletDialog, ReportRedrawsVoltageAndRows) {
    OutletWorld world;
    auto* dialog = world.open();
    EXPECT_EQ(dialog->voltage()->text(), "0");
    // One report with the dialog open has to refresh the display and both rows. The 60000 ms delay
    // is exactly one minute, and its zero seconds are left out of the text.
    world.outlet()->onUpdateItem(Json{{"volt", 231}, {"protected", 1}, {"delay", 60000}});
    EXPECT_EQ(dialog->voltage()->text(), "231");
    EXPECT_EQ(dialog->rows()[0]->text(), "protected");
    EXPECT_EQ(test::withoutMarks(dialog->rows()[1]->text()), "1 Minute");
}

TEST(OutletDialog, OnlyAnAdministratorPicksTheIconStyleAndTheTileFollows) {
    OutletWorld world;
    world.items.building().isAdmin = false;
    // The right is set before each opening, since the dialog offers the button or leaves it null
    // according to it. That is why a second dialog is opened once the flag is true.
    EXPECT_EQ(world.open()->iconStyleButton(), nullptr);
    world.items.building().isAdmin = true;
    auto* dialog = world.open();
    ASSERT_NE(dialog->iconStyleButton(), nullptr);
    // Counting starts just before the pick, so the single redraw expected below belongs to the
    // chosen style and not to the opening.
    test::Redraws redraws(*world.outlet());
    dialog->iconStyleButton()->click();
    auto* selector = test::waitShown<ItemViewSelectorDialog>();
    ASSERT_NE(selector, nullptr);
    selector->cell(ItemViews::toaster)->click();
    EXPECT_EQ(redraws, 1) << "the outlet's views redraw";
    // No report has switched this outlet on, so the toaster appears in its off picture. The dialog
    // follows the new style without being opened again.
    EXPECT_EQ(dialog->picture()->path(), itemViewImagePath(ItemViews::toaster, false));
}

TEST(OutletScreens, Screenshots) {
    OutletWorld world;
    world.items.building().isAdmin = true;
    world.outlet()->onUpdateItem(
        Json{{"st", 1}, {"delay", 90000}, {"protected", 1}, {"volt", 228}});
    test::ScreenshotGallery::shootDialog(
        "outlet-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            // The language is set before the dialog is built from the world's context, so each
            // shot gets its texts in the language the gallery asks for.
            world.language = texts.language();
            DialogRoute::open(window, new OutletDialog(world.outlet(), world.context,
                                                       world.items.app.app.displaySettings()));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectShows(shown, textIn(language, "وضعیت", "Status", "الحالة"));
            // The Arabic screen is expected to show the English word here, unlike the heading
            // above it, which has an Arabic text.
            test::expectShows(shown, textIn(language, "محافظت شده", "protected", "protected"));
        });
    const struct {
        const char* name;
        std::int64_t st;
        bool styled;
    } tiles[] = {{"off", 0, false}, {"on", 1, false}, {"styled-on", 1, true}};
    for (const auto& tile : tiles) {
        // The tile case is captured by value and the world by reference, so the builder works on
        // the shared outlet while keeping its own copy of the case.
        test::ScreenshotGallery::shoot(QStringLiteral("outlet-tile-%1").arg(tile.name), {120, 120},
                                       [&world, tile](const AppLocalizations&) {
                                           auto& setting = world.items.building().setting;
                                           // The shots share one building, so each clears the
                                           // styles and sets its own state; without this a style
                                           // could carry over from one shot into the next.
                                           setting.itemViews.clear();
                                           if (tile.styled)
                                               setting.addItemView(world.outlet()->id,
                                                                   ItemViews::deskLamp);
                                           world.outlet()->onUpdateItem(Json{{"st", tile.st}});
                                           return new OutletView(*world.outlet());
                                       });
    }
}

} // namespace
} // namespace halvoro
