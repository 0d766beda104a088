// An RGB light's tile, its tap and long press, and its dialog for one light and for a group:
// driven through their widgets, with what reaches the boards and what shows.
#include "../ItemDialogWorld.h"
#include "../LightGroupAccount.h"
#include "../ShownWidget.h"
#include "core/model/building/Building.h"
#include "core/model/items/rgb/Rgb.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/rgb/RgbDialog.h"
#include "ui/items/rgb/RgbPresenter.h"
#include "ui/items/rgb/RgbView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/CircleColorPicker.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pickers/RgbSliders.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/toolkit/pictures/ColorSwatch.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using RgbAccount = test::LightGroupAccount;
// The group's three lights in the order it holds them. The second is its master: the group dialog
// shows that light's values, so the tests prepare kRgbSecond when they mean what the dialog
// displays.
const std::int64_t kRgbFirst = test::itemIdOf(ItemTypes::rgbLight);
constexpr std::int64_t kRgbSecond = RgbAccount::kSecond, kRgbThird = RgbAccount::kThird;

// Indexes into the dialog's statusRows(), so the order must be that of the rows. It is unscoped so
// that a name can be used as an index directly.
enum StatusRow { Output, Mode, ChangeTime, Count };
using enum test::LightSettingsRow;

struct RgbWorld : test::ItemDialogWorld {
    explicit RgbWorld(bool bare = false)
        : ItemDialogWorld(RgbAccount::items(ItemTypes::rgbLight, bare), [](Json& account) {
              RgbAccount::addGroup(account, ItemTypes::rgbLight);
          }) {}

    std::shared_ptr<Rgb> light(std::int64_t id) {
        // The cast gives null for an item of another kind, and callers use the result unchecked,
        // so pass only ids of RGB lights.
        return std::dynamic_pointer_cast<Rgb>(items.building().findItem(id));
    }
    std::shared_ptr<Rgb> first() { return light(kRgbFirst); }
    RgbDialog::Lights group() {
        // ofGroup gives nothing for a group with a member of another kind. The result is used
        // unchecked here because this world's group holds RGB lights alone.
        return *RgbDialog::Lights::ofGroup(items.building().itemGroups.at(0));
    }
    RgbDialog* openGroup() { return open(new RgbDialog(group(), context)); }
    RgbDialog* openFirst() {
        return open(new RgbDialog(RgbDialog::Lights::ofLight(first()), context));
    }
    // The packets sent, each expected once per light of the group, in the group's order.
    std::vector<Json> perLight(const char* what) {
        auto sent = packets();
        // A wrong count is reported but does not stop the test, so the loop below is bounded by
        // what really came: with two packets it still compares two ids.
        EXPECT_EQ(sent.size(), 3u) << what;
        const std::int64_t ids[] = {kRgbFirst, kRgbSecond, kRgbThird};
        for (std::size_t i = 0; i < std::min<std::size_t>(sent.size(), 3); ++i)
            EXPECT_EQ(sent[i]["id"], ids[i]) << what;
        return sent;
    }
};

Json rgbOutput(std::int64_t id, const char* keys) {
    Json expected{{"id", id}};
    // Kept in a variable because items() only refers to the object. Looping over the items() of a
    // temporary would read it after its end.
    const Json given = parseJson(keys);
    for (const auto& [key, value] : given.items())
        expected[key] = value;
    return expected;
}

TEST(RgbTile, TheDiscShowsTheColourOnlyInStateOne) {
    RgbWorld world;
    const auto light = world.first();
    RgbView view(*light);
    const struct {
        std::int64_t st;
        std::optional<QColor> disc;
    } cases[] = {{0, std::nullopt}, {1, QColor(10, 20, 30)}, {2, std::nullopt}};
    // The colour comes once, before the loop. The reports in the loop carry the state alone, so
    // the colour has to stay for state 1 to show 10, 20, 30.
    light->onUpdateItem(Json{{"id", kRgbFirst}, {"r", 10}, {"g", 20}, {"b", 30}});
    for (const auto& c : cases) {
        light->onUpdateItem(Json{{"st", c.st}});
        EXPECT_EQ(view.disc(), c.disc) << c.st;
    }
}

TEST(RgbTile, TapTogglesLongPressOpensTheDialogWhichAsksTheMastersStateThroughEveryLight) {
    RgbWorld world;
    const auto presenter = makeRgbPresenter(world.context);
    // State 2 shows no colour on the tile, yet the tap treats the light as lit and sends "st" 0,
    // not 1.
    world.first()->onUpdateItem(Json{{"st", 2}});
    presenter->onClick(world.first(), &world.over.window);
    // A tap sends the light's full output and not just the new state, so the colour, mode, change
    // time and count it already has go along unchanged.
    EXPECT_EQ(world.packets(),
              std::vector<Json>{rgbOutput(kRgbFirst, R"({"com": 2, "a": 255, "r": 255, "g": 255,
                  "b": 255, "mode": 1, "st": 0, "swt": 1000, "cn": 1})")});
    presenter->onLongClick(world.first(), &world.over.window);
    ASSERT_NE(test::waitShown<RgbDialog>(), nullptr);
    // For a single light there is one request, with its own id. The group below makes three, all
    // with the master's id and none with the ids of the other lights.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", kRgbFirst}, {"com", 7}}}));
    ASSERT_TRUE(presenter->openGroup(world.items.building().itemGroups.at(0), &world.over.window));
    // Looks at the packets without taking them, so that the comparison after it still finds all
    // three.
    ASSERT_TRUE(test::waitUntil([&world] { return world.items.app.sent.packets().size() >= 3; }));
    EXPECT_EQ(world.packets(), std::vector<Json>(3, Json{{"id", kRgbSecond}, {"com", 7}}))
        << "the master's state, once through each light";
}

TEST(RgbDialog, TheRingSendsOnlyTheColourThatStaysToEveryLightInSingleColourOn) {
    RgbWorld world;
    auto* dialog = world.openGroup();
    // A drag's moves come in one go, the event loop not running between them: however loaded the
    // machine, the ring never stays still long enough to send.
    for (int step = 0; step < 40; ++step)
        dialog->ring()->setHue(step * 9.0);
    EXPECT_TRUE(world.packets().empty()) << "nothing while the ring keeps moving";
    // A last position unlike any in the drag, which ended at 39 * 9 = 351 degrees. Hue 120 at
    // lightness 0.5 is pure green, the 0, 255, 0 expected in the packets.
    dialog->ring()->setHue(120);
    dialog->ring()->setLightness(0.5);
    QElapsedTimer sinceLastMove;
    // Started after the last move, so the time measured is never longer than the ring's real rest.
    // The rest runs on real time here, not on the test clock.
    sinceLastMove.start();
    ASSERT_TRUE(test::waitUntil([&world] { return world.items.app.sent.packets().size() >= 3; }));
    // A coarse timer may end up to 5 % early.
    EXPECT_GE(sinceLastMove.elapsed(), RgbDialog::kRingQuietMs * 95 / 100)
        << "sent once the ring stayed";
    const auto sent = world.perLight("the ring's last colour");
    for (const Json& packet : sent) {
        EXPECT_EQ(packet["com"], 2);
        // Sending a colour also switches the light on and to mode 1, though the lights were off
        // before.
        EXPECT_EQ(packet["st"], 1);
        EXPECT_EQ(packet["mode"], 1);
        EXPECT_EQ((std::vector<Json>{packet["r"], packet["g"], packet["b"]}),
                  (std::vector<Json>{0, 255, 0}));
    }
    EXPECT_EQ(world.light(kRgbSecond)->color, Color::opaque(0, 255, 0)) << "the colour is kept";
    // The packet said "st" 1, but the light itself keeps 0 until a report changes it. Its colour,
    // in contrast, is taken over on sending.
    EXPECT_EQ(world.light(kRgbSecond)->st, 0) << "the state waits for the board";
}

TEST(RgbDialog, AColourStillPendingWhenTheDialogClosesIsSent) {
    RgbWorld world;
    auto* dialog = world.openFirst();
    dialog->ring()->setHue(240);
    // Closes the dialog at once, while the colour is still waiting for the ring to rest.
    world.over.route->reject();
    ASSERT_TRUE(world.over.closed());
    ASSERT_TRUE(test::waitUntil([&world] { return !world.items.app.sent.packets().empty(); }));
    // Runs what is still queued before the count, so that a second send of the same colour waiting
    // there would be noticed.
    test::runPending();
    const auto sent = world.packets();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["b"], 255);
    EXPECT_EQ(sent[0]["st"], 1);
}

TEST(RgbDialog, SlidersShowTheMastersColourAndSendOneChannelOnRelease) {
    RgbWorld world;
    // Only the master gets this colour. The packets for all three lights must nevertheless carry
    // its red 10 and blue 30 beside the new green.
    world.light(kRgbSecond)
        ->onUpdateItem(Json{{"id", kRgbSecond}, {"r", 10}, {"g", 20}, {"b", 30}});
    auto* dialog = world.openGroup();
    EXPECT_FALSE(dialog->showsSliders());
    dialog->swapButton()->click();
    ASSERT_TRUE(dialog->showsSliders());
    QSlider* green = dialog->sliders()->slider(RgbSliders::Green);
    EXPECT_EQ(green->value(), 20);
    EXPECT_EQ(green->layoutDirection(), Qt::LeftToRight);
    // Marks the slider as held, so the value change counts as part of a drag. Setting it down to
    // false below is the release, and that is what sends.
    green->setSliderDown(true);
    green->setValue(200);
    EXPECT_TRUE(world.packets().empty()) << "nothing while the slider moves";
    green->setSliderDown(false);
    // The id is taken from the packet itself; perLight has already checked that the ids are right
    // and in order.
    for (const Json& packet : world.perLight("green let go"))
        EXPECT_EQ(packet, rgbOutput(packet["id"].get<std::int64_t>(),
                                    R"({"com": 2, "a": 255, "r": 10, "g": 200, "b": 30, "mode": 1,
                                     "st": 1, "swt": 1000, "cn": 1})"));
}

TEST(RgbDialog, OutputFollowsTheMasterAndModeFlipsEachLightsOwnAfterACount) {
    RgbWorld world;
    CapturedSnackbars snackbars(world.items.app.app.snackbar());
    // The master is on but has a count of 0. The output row follows the first fact, and the
    // refusal to change the mode follows the second.
    world.light(kRgbSecond)->onUpdateItem(Json{{"st", 1}, {"cn", 0}});
    auto* dialog = world.openGroup();
    EXPECT_EQ(dialog->statusRows()[Output]->text(), "on");
    EXPECT_EQ(dialog->statusRows()[Output]->picture(), ImagesList::LampOn);
    QTest::mouseClick(dialog->statusRows()[Output]->button(), Qt::LeftButton);
    for (const Json& packet : world.perLight("output"))
        EXPECT_EQ(packet["st"], 0);

    // With a count of 0 there are no colours to run through, so the click warns and sends nothing.
    QTest::mouseClick(dialog->statusRows()[Mode]->button(), Qt::LeftButton);
    EXPECT_TRUE(world.packets().empty());
    EXPECT_EQ(snackbars.shown, (std::vector<std::pair<std::string, std::string>>{
                                   {"Warning", "Please set the color count first"}}));

    world.light(kRgbSecond)->onUpdateItem(Json{{"cn", 3}});
    // Puts the first light into the other mode than the master's. The row still reads "single
    // color", because it shows the master alone.
    world.first()->onUpdateItem(Json{{"mode", 2}});
    EXPECT_EQ(dialog->statusRows()[Mode]->text(), "single color");
    QTest::mouseClick(dialog->statusRows()[Mode]->button(), Qt::LeftButton);
    // Each light is flipped from its own mode, not set to one common value: the first goes from 2
    // to 1, the other two from 1 to 2.
    const auto sent = world.perLight("mode");
    EXPECT_EQ(sent[0]["mode"], 1) << "the first light was in the other mode";
    EXPECT_EQ(sent[1]["mode"], 2);
    EXPECT_EQ(sent[2]["mode"], 2);
    // The output click above sent "st" 0, but no report has answered it, so the master still
    // counts as on.
    EXPECT_EQ(sent[1]["st"], 1) << "each light with its own state";
    EXPECT_EQ(sent[0]["st"], 0);
}

TEST(RgbDialog, CountLabelSlotsAndTheChangeTime) {
    RgbWorld world;
    auto* dialog = world.openFirst();
    // The label shows the reported count as it is, while the number of cards is held between 0 and
    // 12: 40 gives the label 40 with 12 cards, and -2 the label -2 with none.
    const struct {
        std::int64_t reported;
        const char* label;
        std::size_t slots;
    } cases[] = {{3, "number of colors3", 3},
                 {0, "number of colors0", 0},
                 {12, "number of colors12", 12},
                 {40, "number of colors40", 12},
                 {-2, "number of colors-2", 0}};
    for (const auto& c : cases) {
        world.first()->onUpdateItem(Json{{"cn", c.reported}});
        EXPECT_EQ(dialog->statusRows()[Count]->text(), c.label);
        EXPECT_EQ(dialog->slotCards().size(), c.slots) << c.reported;
    }
    world.first()->onUpdateItem(Json{{"swt", 0}});
    EXPECT_EQ(test::withoutMarks(dialog->statusRows()[ChangeTime]->text()), "0 Millisecond");

    QTest::mouseClick(dialog->statusRows()[Count]->button(), Qt::LeftButton);
    auto* count = test::waitShown<SliderPickerDialog>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->title(), "Select the number of dance light colors");
    // The same limit as for the cards, so a count picked here can have a card for each colour.
    EXPECT_EQ(count->slider()->maximum(), 12);
    count->slider()->setValue(5);
    QTest::mouseClick(count->okButton(), Qt::LeftButton);
    // The picked value is sent through the event loop, so the packet is waited for, without taking
    // it.
    ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.all.empty(); }));
    EXPECT_EQ(world.packets()[0]["cn"], 5);
}

TEST(RgbDialog, ASlotColourGoesToEveryLightWithItsOwnCountAndShowsAtOnce) {
    RgbWorld world;
    // The three counts differ, 1 for the untouched first light, then 2 and 5, so a count copied
    // from the master to the others would show in the packets.
    world.light(kRgbSecond)->onUpdateItem(Json{{"cn", 2}});
    world.light(kRgbThird)->onUpdateItem(Json{{"cn", 5}});
    auto* dialog = world.openGroup();
    // The number of cards is the master's count of 2; the third light's five colours do not add
    // any.
    ASSERT_EQ(dialog->slotCards().size(), 2u);
    // Cards count from 0, so the second card is the slot sent as "index" 1.
    QTest::mouseClick(dialog->slotCards()[1], Qt::LeftButton);
    auto* picker = test::waitShown<ColorPickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->color(), QColor(Qt::black)) << "it starts at the slot's colour";
    picker->sliders()->slider(RgbSliders::Red)->setValue(128);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.all.empty(); }));
    const auto sent = world.perLight("a slot");
    // In the group's order, as perLight has checked it, so that the index i belongs to the same
    // light in both lists.
    const std::int64_t counts[] = {1, 2, 5};
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i],
                  rgbOutput(sent[i]["id"].get<std::int64_t>(),
                            (R"({"com": 15, "index": 1, "r": 128, "g": 0, "b": 0, "cn": )" +
                             std::to_string(counts[i]) + "}")
                                .c_str()));
    // Only the master takes the new colour at once, and since the dialog shows the master, the
    // card changes without a report. The first light stays black at this slot.
    EXPECT_EQ(world.light(kRgbSecond)->colorList.colors[1], Color::opaque(128, 0, 0));
    EXPECT_EQ(world.first()->colorList.colors[1], colors::black) << "the others wait";
    EXPECT_EQ(dialog->slotCards()[1]->color(), QColor(128, 0, 0));
}

TEST(RgbDialog, SensorRowsWarnPickAndTakeColoursWhateverTheLink) {
    RgbWorld world;
    CapturedSnackbars snackbars(world.items.app.app.snackbar());
    // The sensor id 0 with "st" 0 means no sensor is linked. The first light's timeout and colours
    // are set apart from the others' to tell its record from theirs later.
    world.first()->onUpdateItem(parseJson(R"({"sen": {"id": 0, "st": 0, "timeout": 30000,
        "onColor": {"r": 1, "g": 2, "b": 3}, "offColor": {"r": 0, "g": 0, "b": 0}}})"));
    auto* dialog = world.openGroup();
    const auto& rows = dialog->rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_FALSE(rows[SensorRow]->removeButton()->isVisible()) << "nothing to remove";
    // Both rows need a linked sensor: each click brings one warning, two in all, and no packet.
    QTest::mouseClick(rows[ConnectedRow]->button(), Qt::LeftButton);
    QTest::mouseClick(rows[TimeoutRow]->button(), Qt::LeftButton);
    EXPECT_TRUE(world.packets().empty());
    EXPECT_EQ(snackbars.shown.size(), 2u);

    // The absence colour can be changed without a link. It is kept as "offColor" in the sensor
    // record.
    QTest::mouseClick(rows[AbsenceRow]->button(), Qt::LeftButton);
    auto* picker = test::waitShown<ColorPickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->sliders()->slider(RgbSliders::Blue)->setValue(64);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.all.empty(); }));
    const auto sent = world.perLight("absence colour");
    // Only the blue of "offColor" differs from the record reported above. The timeout of 30000 and
    // the "onColor" are the first light's own, not the master's.
    EXPECT_EQ(sent[0]["sen"], parseJson(R"({"id": 0, "st": 0, "timeout": 30000,
        "onColor": {"r": 1, "g": 2, "b": 3}, "offColor": {"r": 0, "g": 0, "b": 64}})"))
        << "each light's own record";

    QTest::mouseClick(rows[SensorRow]->button(), Qt::LeftButton);
    PickerList* sensors = test::waitShown<PickerList>();
    ASSERT_NE(sensors, nullptr);
    EXPECT_EQ(sensors->title(), "Select sensor");
    ASSERT_FALSE(sensors->entries().empty());
    QTest::mouseClick(sensors->entries().front(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.all.empty(); }));
    for (const Json& packet : world.perLight("a sensor picked")) {
        // Picking a sensor also turns the link on, from 0 to 1.
        EXPECT_EQ(packet["sen"]["st"], 1);
        // The first light keeps the 30000 reported to it; the other two had no such report and
        // send their 10000.
        EXPECT_EQ(packet["sen"]["timeout"], packet["id"] == kRgbFirst ? 30000 : 10000)
            << "each light keeps its own timeout";
    }
}

TEST(RgbDialog, AKeyIdOfNoItemShowsNoKeyAndStillOffersRemoval) {
    RgbWorld world;
    // An id that no item in the building has. The row cannot name it, but the light still holds a
    // key id, so removal must remain possible.
    world.first()->onUpdateItem(Json{{"keyId", 987654}});
    auto* dialog = world.openFirst();
    ItemRow* key = dialog->rows()[KeyRow];
    EXPECT_EQ(key->text(), "No key");
    // isVisible() would be false for anything on a page not shown. isHidden() tells whether the
    // button itself was hidden, which is the question here.
    ASSERT_FALSE(key->removeButton()->isHidden()) << "on its page, which is not the one shown";
    // click() works on a button that is not on screen, where a simulated mouse press would need
    // the page to be shown.
    key->removeButton()->click();
    // Removing the key is sent as the key id 0.
    EXPECT_EQ(world.packets(),
              std::vector<Json>({Json{{"id", kRgbFirst}, {"com", 5}, {"keyId", 0}}}));
}

TEST(RgbDialog, AGroupWithAMemberOfAnotherKindIsNotShown) {
    test::ItemDialogWorld mixed(RgbAccount::items(ItemTypes::rgbLight), [](Json& account) {
        RgbAccount::addGroup(account, ItemTypes::rgbLight);
        // Changes the group's third member, so it has to follow addGroup, which puts the members
        // there. One member of another kind is enough to refuse the whole group.
        account["buildings"][0]["itemGroupItems"][2]["item_id"] =
            test::itemIdOf(ItemTypes::dimLight);
    });
    const auto group = mixed.items.building().itemGroups.at(0);
    EXPECT_FALSE(RgbDialog::Lights::ofGroup(group));
    // The presenter answers false and opens nothing, so its caller can tell that the group was not
    // handled.
    EXPECT_FALSE(makeRgbPresenter(mixed.context)->openGroup(group, &mixed.over.window));
    EXPECT_EQ(test::shownWidget<RgbDialog>(), nullptr);
}

TEST(RgbScreens, Screenshots) {
    RgbWorld world;
    // Ids of items that exist in the account, for the sensor here and the key below, so that the
    // rows have something to name.
    const std::int64_t pir = test::itemIdOf(ItemTypes::pirSensor);
    world.first()->onUpdateItem(
        Json{{"id", kRgbFirst},
             {"st", 1},
             {"r", 33},
             {"g", 150},
             {"b", 243},
             {"cn", 6},
             {"swt", 1500},
             {"mode", 2},
             {"keyId", test::itemIdOf(ItemTypes::key)},
             {"colors", parseJson(R"([{"r": 244, "g": 67, "b": 54},
                                         {"r": 255, "g": 152, "b": 0}, {"r": 255, "g": 235, "b": 59},
                                         {"r": 76, "g": 175, "b": 80}, {"r": 33, "g": 150, "b": 243},
                                         {"r": 156, "g": 39, "b": 176}])")},
             {"sen", Json{{"id", pir},
                          {"st", 1},
                          {"timeout", 75000},
                          {"onColor", {{"r", 255}, {"g", 200}, {"b", 120}}},
                          {"offColor", {{"r", 20}, {"g", 20}, {"b", 60}}}}}});
    // Makes the function that builds the dialog for a picture. The flag is captured by value
    // because that function runs after this one has returned; the world outlives both and is held
    // by reference.
    const auto openWith = [&world](bool sliders) {
        return [&world, sliders](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            auto* dialog = new RgbDialog(RgbDialog::Lights::ofLight(world.first()), world.context);
            DialogRoute::open(window, dialog);
            // The dialog opens on the ring, so one click after opening brings the sliders.
            if (sliders) dialog->swapButton()->click();
        };
    };
    // Both pictures show the same status rows, so one check serves them. The texts follow from the
    // report above: "st" 1 reads on, "mode" 2 reads multiple colors, and the count 6 stands right
    // after its label.
    const auto check = [](QWidget* shown, const AppLocalizations& texts) {
        const Language language = texts.language();
        test::expectShows(shown, textIn(language, "وضعیت", "Status", "الحالة"));
        test::expectShows(shown, textIn(language, "روشن", "on", "على"));
        test::expectShows(shown, textIn(language, "چند رنگ", "multiple colors", "ألوان متعددة"));
        test::expectShows(shown, textIn(language, "تعداد رنگ", "number of colors", "عدد الألوان") +
                                     QStringLiteral("6"));
    };
    test::ScreenshotGallery::shootDialog("rgb-dialog-ring", {1280, 800}, openWith(false), check);
    test::ScreenshotGallery::shootDialog("rgb-dialog-sliders", {1280, 800}, openWith(true), check);
    const struct {
        const char* name;
        std::int64_t st;
    } tiles[] = {{"off", 0}, {"on", 1}};
    for (const auto& tile : tiles)
        test::ScreenshotGallery::shoot(
            QStringLiteral("rgb-tile-%1").arg(tile.name), {120, 120},
            [&world, tile](const AppLocalizations&) {
                // Set inside the builder, just before the view is made, so that each picture
                // starts from its own state whatever the one before left behind.
                world.first()->onUpdateItem(Json{{"st", tile.st}});
                return new RgbView(*world.first());
            },
            [tile](QWidget* shown, const AppLocalizations&) {
                // The cast is unchecked and relies on the builder above returning an RgbView
                // itself, not a widget around one.
                EXPECT_EQ(static_cast<RgbView*>(shown)->disc().has_value(), tile.st == 1);
            });
}

} // namespace
} // namespace halvoro
