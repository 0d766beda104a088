// A tunable-white light's tile, its tap and long press, its dialog and the picker of its
// presence and absence values: driven through their widgets, with what reaches the board.
#include "../../toolkit/PointerDrag.h"
#include "../ItemDialogWorld.h"
#include "../LightGroupAccount.h"
#include "../ShownWidget.h"
#include "core/model/building/Building.h"
#include "core/model/items/newlight/NewLight.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/TemperatureSlider.h"
#include "ui/items/newlight/NewLightDialog.h"
#include "ui/items/newlight/NewLightPickerDialog.h"
#include "ui/items/newlight/NewLightPresenter.h"
#include "ui/items/newlight/NewLightView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularSlider.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using Account = test::LightGroupAccount;
// The three ids follow the order of openAll's list, and packets are expected in that same order,
// so index 1 of a sent list is the second light.
const std::int64_t kFirst = test::itemIdOf(ItemTypes::newLight);
constexpr std::int64_t kNewlightSecond = Account::kSecond, kNewlightThird = Account::kThird;

using enum test::LightSettingsRow;

// A world with a group of these lights. A test sets their states through onUpdateItem and then
// opens a dialog, which takes its starting values from them.
struct NewlightWorld : test::ItemDialogWorld {
    explicit NewlightWorld(const Json& records = Account::items(ItemTypes::newLight))
        : ItemDialogWorld(records,
                          [](Json& account) { Account::addGroup(account, ItemTypes::newLight); }) {}

    // Null when the id is absent or names an item of another type. The tests dereference the
    // result unchecked, so the ids must exist in the records given to the constructor.
    std::shared_ptr<NewLight> light(std::int64_t id) {
        return std::dynamic_pointer_cast<NewLight>(items.building().findItem(id));
    }
    std::shared_ptr<NewLight> first() { return light(kFirst); }
    // The second light is handed over as the master. As it is not at the head of the list, a test
    // can tell the master's values from those of a dialog that simply took the first light.
    NewLightDialog* openAll() {
        NewLightDialog::Lights lights{
            {first(), light(kNewlightSecond), light(kNewlightThird)}, light(kNewlightSecond), {}};
        return open(new NewLightDialog(lights, context));
    }
    NewLightDialog* openFirst() {
        return open(new NewLightDialog(NewLightDialog::Lights::ofLight(first()), context));
    }
};

// The packet expected after a switch, a brightness or a temperature change. It carries all three
// values together, so a control that changes one must fill in the other two, and the tests check
// where those come from.
Json output(std::int64_t id, std::int64_t st, std::int64_t br, std::int64_t temp) {
    return Json{{"id", id}, {"com", 2}, {"st", st}, {"br", br}, {"temp", temp}};
}

TEST(NewLightTile, PictureFollowsStateAndBrightness) {
    NewlightWorld world;
    const auto light = world.first();
    NewLightView view(*light);
    // The brightness bands meet at 30/31 and 60/61, so both sides of each border are tried. State
    // 0 gives the off picture at 100 as well as at 5, and state 2 counts as lit like 1: with
    // brightness 60 it shows the half picture.
    const struct {
        std::int64_t st, br;
        ImagesList picture;
    } cases[] = {{0, 100, ImagesList::NewlightOff}, {1, 30, ImagesList::NewLightMin},
                 {1, 31, ImagesList::NewLightHalf}, {2, 60, ImagesList::NewLightHalf},
                 {1, 61, ImagesList::NewLightMax},  {0, 5, ImagesList::NewlightOff}};
    for (const auto& c : cases) {
        // One light and one view serve all the cases. The update is applied in place, and the
        // picture must be right straight after it, without a turn of the event loop.
        light->onUpdateItem(Json{{"st", c.st}, {"br", c.br}});
        EXPECT_EQ(view.picture(), c.picture) << c.st << " " << c.br;
    }
}

TEST(NewLightTile, TapTogglesLongPressAsksTheStateThenOpensTheDialogAndNoGroupDialog) {
    NewlightWorld world;
    const auto presenter = makeNewLightPresenter(world.context);
    world.first()->onUpdateItem(Json{{"st", 0}, {"br", 30}, {"temp", 120}});
    // Drains whatever was sent so far, so the next check sees the tap alone. Reading the packets
    // empties them, which the long press check below relies on too.
    world.packets();
    presenter->onClick(world.first(), &world.over.window);
    // The state goes from 0 to 1, while brightness 30 and temperature 120 are sent back unchanged.
    EXPECT_EQ(world.packets(), std::vector<Json>{output(kFirst, 1, 30, 120)});
    presenter->onLongClick(world.first(), &world.over.window);
    // The request is already out when onLongClick returns; the dialog is waited for after that.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", kFirst}, {"com", 7}}}));
    EXPECT_NE(test::waitShown<NewLightDialog>(), nullptr);
    // The world does hold a group of these lights, added in its constructor, so the refusal is not
    // for want of a group.
    EXPECT_FALSE(presenter->openGroup(world.items.building().itemGroups.at(0), &world.over.window));
}

TEST(NewLightDialog, TheRingSendsOnReleaseWithTheDialogsTemperature) {
    NewlightWorld world;
    // Just the master gets temperature 90 here. All three packets below must carry it, so the ring
    // sends the dialog's temperature, taken from the master, and not each light's own.
    world.light(kNewlightSecond)->onUpdateItem(Json{{"br", 50}, {"temp", 90}});
    auto* dialog = world.openAll();
    CircularSlider* ring = dialog->ring();
    // pointFor turns a value into a position on the ring. The press lands on 50, where the
    // master's brightness has already put it.
    test::sendMouse(ring, QEvent::MouseButtonPress, ring->pointFor(50));
    test::sendMouse(ring, QEvent::MouseMove, ring->pointFor(60));
    EXPECT_TRUE(world.packets().empty()) << "nothing while the ring moves";
    // The release point differs from the last move, so the expected 74 comes from 73.6, rounded to
    // the nearest whole number, and not from 60.
    test::sendMouse(ring, QEvent::MouseButtonRelease, ring->pointFor(73.6));
    const auto sent = world.packets();
    // Fatal on a wrong count, because the loop below indexes three packets.
    ASSERT_EQ(sent.size(), 3u);
    const std::int64_t ids[] = {kFirst, kNewlightSecond, kNewlightThird};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sent[i], output(ids[i], 1, 74, 90));
}

TEST(NewLightDialog, TheTemperatureSendsOnReleaseWithTheDialogsBrightness) {
    NewlightWorld world;
    // Brightness 0 is the edge case: the packet must say state 1 and still carry 0, so a
    // temperature change switches the light on without raising its brightness.
    world.light(kNewlightSecond)->onUpdateItem(Json{{"br", 0}, {"temp", 10}});
    auto* dialog = world.openAll();
    TemperatureSlider* slider = dialog->temperature();
    EXPECT_EQ(slider->layoutDirection(), Qt::LeftToRight);
    test::sendMouse(slider, QEvent::MouseButtonPress, slider->pointFor(100));
    test::sendMouse(slider, QEvent::MouseMove, slider->pointFor(130));
    EXPECT_TRUE(world.packets().empty());
    test::sendMouse(slider, QEvent::MouseButtonRelease, slider->pointFor(140));
    const auto sent = world.packets();
    ASSERT_EQ(sent.size(), 3u);
    // Index 1 is the master, and 140 is the release point, not the 130 of the last move.
    EXPECT_EQ(sent[1], output(kNewlightSecond, 1, 0, 140));
}

TEST(NewLightDialog, TheTileSwitchesEachLightByTheMasterAtItsOwnValues) {
    NewlightWorld world;
    // The first light is on while the master is off. Toggling each light by its own state would
    // send 0 to this one; going by the master sends 1 to all three.
    world.first()->onUpdateItem(Json{{"st", 1}, {"br", 20}, {"temp", 30}});
    world.light(kNewlightThird)->onUpdateItem(Json{{"br", 80}, {"temp", 190}});
    auto* dialog = world.openAll();
    dialog->tile()->click();
    // Unlike the ring, the tile leaves brightness and temperature to each light. The master's 50
    // and 50 were not set in this test, so they come from the account records.
    EXPECT_EQ(world.packets(),
              (std::vector<Json>{output(kFirst, 1, 20, 30), output(kNewlightSecond, 1, 50, 50),
                                 output(kNewlightThird, 1, 80, 190)}));
    // State 2 counts as on, just as in the tile's picture, so the next click must send 0 to the
    // whole group.
    world.light(kNewlightSecond)->onUpdateItem(Json{{"st", 2}});
    dialog->tile()->click();
    for (const Json& packet : world.packets())
        EXPECT_EQ(packet["st"], 0);
}

TEST(NewLightDialog, PresenceRowOpensThePickerAtItsValuesAndSendsRoundedValues) {
    NewlightWorld world;
    // The four presence and absence numbers all differ, so a swapped field would show in the
    // checks below.
    world.first()->onUpdateItem(parseJson(R"({"sen": {"st": 1, "id": 0, "timeout": 5000,
        "on_br": 90, "off_br": 10, "on_temp": 20, "off_temp": 180}})"));
    auto* dialog = world.openFirst();
    EXPECT_EQ(test::withoutMarks(dialog->rows()[PresenceRow]->text()), "90 %");
    QTest::mouseClick(dialog->rows()[PresenceRow]->button(), Qt::LeftButton);
    auto* picker = test::waitShown<NewLightPickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), "light intensity at the time of presence");
    EXPECT_EQ(picker->ring()->value(), 90);
    EXPECT_EQ(picker->temperature()->value(), 20);
    CircularSlider* ring = picker->ring();
    test::drag(ring, ring->pointFor(90), ring->pointFor(30));
    // The model is read before the OK button is pressed, so it has to change during the drag. The
    // half unit of tolerance allows for a pointer position that does not fall exactly on 30.
    EXPECT_NEAR(picker->model().br, 30, 0.5) << "the model follows the ring";
    // A value between two whole numbers, as a drag gives.
    Q_EMIT ring->valueChanged(42.5);
    EXPECT_EQ(test::withoutMarks(picker->valueText()->text()), "43 %");
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    // The packet may go out after the click has returned, so it is waited for; at(0) on an empty
    // list would throw.
    ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.all.empty(); }));
    // The sen object carries both pairs of values. The presence picker edits on_br and on_temp,
    // and the off_ pair has to be filled in from the light.
    const Json sen = world.packets().at(0)["sen"];
    EXPECT_EQ(sen["on_br"], 43) << "to the nearest whole number";
    EXPECT_EQ(sen["on_temp"], 20);
    EXPECT_EQ(sen["off_br"], 10) << "absence values as they were";
    EXPECT_EQ(sen["off_temp"], 180);
}

TEST(NewLightDialog, SensorRemovalShowsAndWorksWithoutASensorAndWarningsSendNothing) {
    NewlightWorld world;
    // Set up before the clicks whose warnings it collects.
    CapturedSnackbars snackbars(world.items.app.app.snackbar());
    // With id 0 and state 0, both rows clicked below have a reason to refuse: the connected row
    // for the missing sensor, the timeout row for the inactive state.
    world.first()->onUpdateItem(parseJson(R"({"sen": {"st": 0, "id": 0, "timeout": 60000,
        "on_br": 100, "off_br": 0, "on_temp": 100, "off_temp": 100}})"));
    auto* dialog = world.openFirst();
    QTest::mouseClick(dialog->rows()[ConnectedRow]->button(), Qt::LeftButton);
    QTest::mouseClick(dialog->rows()[TimeoutRow]->button(), Qt::LeftButton);
    EXPECT_TRUE(world.packets().empty());
    using Shown = std::pair<std::string, std::string>;
    EXPECT_EQ(snackbars.shown,
              (std::vector<Shown>{{"Warning", "Please select a sensor first"},
                                  {"Warning", "Please change the sensor state to active first"}}));
    ASSERT_TRUE(dialog->rows()[SensorRow]->removeButton()->isVisible());
    dialog->rows()[SensorRow]->removeButton()->click();
    // Removal sends a complete sen: the id stays 0, the state goes from 0 to 1 and the timeout
    // from 60000 to 10000, while the brightness and temperature numbers equal those set above.
    EXPECT_EQ(world.packets().at(0)["sen"],
              parseJson(R"({"id": 0, "st": 1, "timeout": 10000, "on_br": 100, "off_br": 0,
                  "on_temp": 100, "off_temp": 100})"));
    // isHidden looks at the button's own flag, so the check holds even when the row's page is not
    // the one in view; isVisible would need every parent shown as well.
    EXPECT_FALSE(dialog->rows()[KeyRow]->removeButton()->isHidden())
        << "no key bound, still offered";
}

TEST(NewLightDialog, InputsButNoKeysShowTheKeyPageWhosePickerListsNone) {
    Json records = Account::items(ItemTypes::newLight, true);
    // Picks out the input records and skips the other kinds, so the key page has to appear
    // although its picker will have nothing to list.
    for (Json record : test::itemRecordsOfEveryKind())
        if (record["id"] == test::itemIdOf(ItemTypes::input)) records.push_back(record);
    NewlightWorld world(records);
    auto* dialog = world.openFirst();
    ASSERT_NE(dialog->pager(), nullptr);
    // Fatal, since KeyRow indexes into these rows below.
    ASSERT_EQ(dialog->rows().size(), 6u) << "the sensor page (an input drives it) and the key page";
    QTest::mouseClick(dialog->rows()[KeyRow]->button(), Qt::LeftButton);
    auto* keys = test::waitShown<PickerList>();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->title(), "Select Key");
    EXPECT_TRUE(keys->entries().empty());
}

TEST(NewLightScreens, Screenshots) {
    NewlightWorld world;
    // The presence brightness of 80 is the figure the dialog shot looks for as "80 %"; 45 is the
    // light's own brightness.
    world.first()->onUpdateItem(Json{{"st", 1},
                                     {"br", 45},
                                     {"temp", 140},
                                     {"keyId", test::itemIdOf(ItemTypes::key)},
                                     {"sen", Json{{"st", 1},
                                                  {"id", test::itemIdOf(ItemTypes::pirSensor)},
                                                  {"timeout", 75000},
                                                  {"on_br", 80},
                                                  {"off_br", 10},
                                                  {"on_temp", 60},
                                                  {"off_temp", 160}}}});
    test::ScreenshotGallery::shootDialog(
        "newlight-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            // Set before the dialog is built, because the dialog gets its language through the
            // world's context and not from an argument.
            world.language = texts.language();
            DialogRoute::open(
                window,
                new NewLightDialog(NewLightDialog::Lights::ofLight(world.first()), world.context));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectShows(shown,
                              textIn(language, "وضعیت سنسور", "Sensor status", "حالة المستشعر"));
            test::expectShows(shown, QStringLiteral("80 %"));
        });
    test::ScreenshotGallery::shootDialog(
        "newlight-picker", {1280, 800},
        [](const AppLocalizations& texts, QWidget* window) {
            // No light or board is needed: the model alone fills the picker, and its first value,
            // 64, is the percentage checked below.
            openDialog(
                window,
                new NewLightPickerDialog(
                    std::make_shared<NewLightPickerModel>(NewLightPickerModel{64, 150}),
                    textIn(texts.language(), " شدت روشنایی در زمان حضور",
                           "light intensity at the time of presence", "شدة السطوع في وقت الحضور"),
                    {}, texts),
                test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectShows(shown, QStringLiteral("64 %"));
            test::expectShows(shown, textIn(texts.language(), "تایید", "Ok", "نعم"));
        });
    // One brightness from each band of the picture: 20 is at most 30, 50 lies within 31 to 60, and
    // 90 is above. The off tile also has 50, so it differs from the half tile by state alone.
    const struct {
        const char* name;
        std::int64_t st, br;
    } tiles[] = {{"off", 0, 50}, {"min", 1, 20}, {"half", 1, 50}, {"max", 1, 90}};
    for (const auto& tile : tiles)
        test::ScreenshotGallery::shoot(
            QStringLiteral("newlight-tile-%1").arg(tile.name), {120, 120},
            [&world, tile](const AppLocalizations&) {
                // The shots share one light, so its state is applied inside the builder, right
                // before the view is made.
                world.first()->onUpdateItem(Json{{"st", tile.st}, {"br", tile.br}});
                return new NewLightView(*world.first());
            });
}

} // namespace
} // namespace halvoro
