// A heating/cooling unit's tile, its tap and long press, and its dialog: driven through their
// widgets, with what reaches the board and what shows.
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "core/model/items/fancoil/AirConditioner.h"
#include "core/model/items/fancoil/FanCoil.h"
#include "core/model/items/fancoil/MultiSpeedFan.h"
#include "core/model/items/fancoil/ThermostaticController.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/items/common/TemperatureSlider.h"
#include "ui/items/common/TurningPicture.h"
#include "ui/items/fancoil/FanCoilCommonDialog.h"
#include "ui/items/fancoil/FanCoilCommonView.h"
#include "ui/items/fancoil/FanCoilPresenter.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/AnimationClock.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Feeds a fan coil board reports through onUpdateItem() and reads its tile and dialog straight
// afterwards, then works the widgets and reads the commands that come out. Each test builds its
// own world, and unit() hands out the item that the reports change and the widgets draw. Reports
// are partial: a field left out keeps its last value, so the rows of a table depend on their
// order. Reading the packets also uses them up, so a test must look after each action or the next
// sent() counts too many. The two release() helpers stand for a finished drag.
struct FanCoilWorld : test::ItemDialogWorld {
    std::shared_ptr<FanCoil> unit() { return items.item<FanCoil>(ItemTypes::fanCoil); }
    FanCoilCommonDialog* open(const std::shared_ptr<FanCoilCommonInterface>& shown) {
        // Named in full because this open() hides the base class's function of the same name.
        return ItemDialogWorld::open(new FanCoilCommonDialog(shown, context));
    }
    // The one packet sent since the last look.
    Json sent() {
        // packets() hands over what has gathered and starts afresh, so calling sent() twice after
        // one action fails the second time. The size check does not stop the test, hence the null
        // Json for an empty list instead of reading all[0] out of bounds.
        const auto all = packets();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? Json() : all[0];
    }
};

// The value is the slider's own position, which starts at 16 degrees: for 21 degrees a caller
// passes 21 - 16 = 5. Press and release land on the same point, so this is a tap on the scale and
// not a drag across it.
void release(TemperatureSlider* slider, int value) {
    const QPoint at = slider->pointFor(value).toPoint();
    QTest::mousePress(slider, Qt::LeftButton, {}, at);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
}

// Goes through the pressed state because a real drag does: setSliderDown() emits sliderPressed and
// sliderReleased around the change of value. The speed test expects one packet from the whole
// gesture.
void release(QSlider* slider, int value) {
    slider->setSliderDown(true);
    slider->setValue(value);
    slider->setSliderDown(false);
}

TEST(FanCoilTile, ShowsTheModeTheTurningFanAndTheUpperSetPoint) {
    FanCoilWorld world;
    const auto unit = world.unit();
    FanCoilCommonView view(*unit, Qt::white);
    view.resize(120, 120);
    view.show();
    EXPECT_EQ(view.reading()->text(), QString::fromUtf8("27°")) << "a new unit";
    EXPECT_FALSE(view.fan()->turning());
    const struct {
        const char* report;
        ImagesList symbol;
        bool turning;
        const char* reading;
    } cases[] = {
        {R"({"st": 1, "mode": 1, "maxTemp": 22})", ImagesList::Snowflake, true, "22°"},
        {R"({"mode": 0})", ImagesList::Sun, true, "22°"},
        {R"({"mode": 7, "st": 2})", ImagesList::Sun, true, "22°"},
        {R"({"st": 0, "maxTemp": 0})", ImagesList::Sun, false, "32°"},
    };
    // Each row adds to the one before. The second reports the mode alone, so the fan still turns
    // and 22° stays. Mode 7 draws the sun like mode 0, st 2 turns the fan like st 1, and a maxTemp
    // of 0 reads as 32°, the top of the scale.
    for (const auto& c : cases) {
        unit->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(view.symbol()->picture(), c.symbol) << c.report;
        EXPECT_EQ(view.fan()->turning(), c.turning) << c.report;
        EXPECT_EQ(view.reading()->text(), QString::fromUtf8(c.reading)) << c.report;
    }
}

TEST(FanCoilTile, TheFanStopsWhereItIsAndStartsAgainFromItsStart) {
    FanCoilWorld world;
    const auto unit = world.unit();
    FanCoilCommonView view(*unit, Qt::white);
    view.resize(120, 120);
    view.show();
    test::AnimationClock& clock = test::AnimationClock::installed();
    unit->onUpdateItem(Json{{"st", 1}});
    // The installed clock moves only when stepped, so the angle reached here does not depend on
    // how fast the test runs.
    clock.step(300);
    unit->onUpdateItem(Json{{"st", 0}});
    const double stoppedAt = view.fan()->angle();
    EXPECT_GT(stoppedAt, 0.0);
    // Time goes on after the stop; an animation left running would change the angle, which is why
    // an exact comparison will do.
    clock.step(100);
    EXPECT_EQ(view.fan()->angle(), stoppedAt) << "stopped where it was";
    unit->onUpdateItem(Json{{"st", 1}});
    EXPECT_EQ(view.fan()->angle(), 0.0) << "started from its start";
    // Off and on again while hidden: the second report is the one that would start a new
    // animation. An animation would be a child object of the picture, so a count of zero shows
    // that none was left behind.
    view.hide();
    unit->onUpdateItem(Json{{"st", 0}});
    unit->onUpdateItem(Json{{"st", 1}});
    EXPECT_EQ(view.fan()->findChildren<QObject*>().size(), 0) << "a hidden tile keeps no animation";
}

TEST(FanCoilTile, TapSwitchesLongPressAsksTheStateAndOpensTheDialog) {
    FanCoilWorld world;
    const auto presenter = makeFanCoilPresenter(world.context);
    presenter->onClick(world.unit(), &world.over.window);
    // A new unit is off, so the tap asks for st 1. Reading the packet here also clears it away,
    // which leaves only the state request, com 7, for the comparison after the long press.
    EXPECT_EQ(world.sent()["st"], 1);
    presenter->onLongClick(world.unit(), &world.over.window);
    ASSERT_NE(test::waitShown<FanCoilCommonDialog>(), nullptr);
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", world.unit()->id}, {"com", 7}}}));
}

TEST(FanCoilDialog, TheSetPointSliderShowsTheMiddleOfTheRangeAndSendsAOneDegreeRange) {
    FanCoilWorld world;
    const auto unit = world.unit();
    auto* dialog = world.open(unit);
    // The middle of the default range: (23 + 27) / 2 = 25, which the slider holds as position 9.
    EXPECT_EQ(dialog->shownSetPoint(), 25) << "the defaults 23 and 27";
    EXPECT_EQ(dialog->setPointSlider()->value(), 25 - 16);
    release(dialog->setPointSlider(), 21 - 16);
    const Json sent = world.sent();
    EXPECT_EQ(sent["com"], 1);
    EXPECT_EQ(sent["minTemp"], 21);
    EXPECT_EQ(sent["maxTemp"], 22);
    // Sending does not touch the model. The old upper end of 27 stays until a report brings the
    // new range, and only then does the dialog's own tile read 22°.
    EXPECT_EQ(unit->maxTemp, 27) << "the range waits for the board";
    unit->onUpdateItem(Json{{"minTemp", 21}, {"maxTemp", 22}});
    EXPECT_EQ(dialog->tile()->reading()->text(), QString::fromUtf8("22°"));

    const struct {
        std::int64_t minTemp, maxTemp;
        int shown;
    } cases[] = {{16, 32, 24}, {40, 44, 32}, {-3, 2, 16}, {0, 0, 24}, {23, 24, 23}};
    // The middle is rounded down and kept within 16 to 32: 23 and 24 give 23, 40 and 44 have their
    // middle at 42 and show 32, -3 and 2 show 16. A pair of zeros is not pushed up to 16 but gives
    // 24, the same as the full range of 16 to 32.
    for (const auto& c : cases) {
        unit->onUpdateItem(Json{{"minTemp", c.minTemp}, {"maxTemp", c.maxTemp}});
        EXPECT_EQ(dialog->setPointSlider()->value() + 16, c.shown) << c.minTemp << " " << c.maxTemp;
    }
}

TEST(FanCoilDialog, ModePowerSpeedAndAutoEachSendOneCommand) {
    FanCoilWorld world;
    const auto unit = world.unit();
    auto* dialog = world.open(unit);
    const struct {
        const char* name;
        std::function<void()> act;
        const char* key;
        std::int64_t value, com;
    } cases[] = {
        {"snowflake", [&] { dialog->coolingButton()->click(); }, "mode", 1, 1},
        {"sun", [&] { dialog->heatingButton()->click(); }, "mode", 0, 1},
        {"on", [&] { dialog->onButton()->click(); }, "st", 1, 2},
        {"off", [&] { dialog->offButton()->click(); }, "st", 0, 2},
        {"auto", [&] { dialog->autoSpeedBox()->click(); }, "auto", 1, 1},
        {"speed", [&] { release(dialog->speedSlider(), 6); }, "speed", 6, 1},
    };
    // Calling sent() inside the loop proves that each action sends exactly one packet. Power goes
    // out as com 2, the other settings as com 1. The speed of 6 must lie within a new unit's
    // slider range, since QSlider would cut a larger value down to its maximum.
    for (const auto& c : cases) {
        c.act();
        const Json sent = world.sent();
        EXPECT_EQ(sent[c.key], c.value) << c.name;
        EXPECT_EQ(sent["com"], c.com) << c.name;
    }
    // No report was fed in during the loop, so the clicks alone must not leave both modes checked
    // or move the power buttons away from the unit's state, which is still off.
    EXPECT_FALSE(dialog->heatingButton()->isChecked() && dialog->coolingButton()->isChecked());
    EXPECT_TRUE(dialog->offButton()->isChecked()) << "the buttons show the board's state";
}

TEST(FanCoilDialog, AutoLocksTheSpeedAndTheLabelFollowsTheBoardsSpeed) {
    FanCoilWorld world;
    // Set before the dialog is opened, so that its texts are built in Persian. Speed 0 then shows
    // as the word for minimum and not as a digit.
    world.language = Language::Persian;
    const auto unit = world.unit();
    auto* dialog = world.open(unit);
    EXPECT_EQ(dialog->speedLabel()->text(), QString::fromUtf8("حداقل"));
    const struct {
        const char* report;
        bool enabled;
        bool ticked;
        const char* label;
        int slider;
    } cases[] = {
        {R"({"auto": 1, "speed": 3})", false, true, "3", 3},
        {R"({"auto": 0, "speed": 12, "maxSpeed": 5})", true, false, "12", 5},
        {R"({"maxSpeed": 0, "speed": 0})", false, false, "حداقل", 0},
    };
    // Automatic speed locks the slider but still lets it follow the report to 3. A speed of 12
    // with a maximum of 5 shows 12 on the label while the slider stops at 5. In the last row auto
    // is still 0, yet the slider is locked because a maximum of 0 leaves nothing to choose.
    for (const auto& c : cases) {
        unit->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(dialog->speedSlider()->isEnabled(), c.enabled) << c.report;
        EXPECT_EQ(dialog->autoSpeedBox()->isChecked(), c.ticked) << c.report;
        EXPECT_EQ(dialog->speedLabel()->text(), QString::fromUtf8(c.label)) << c.report;
        EXPECT_EQ(dialog->speedSlider()->value(), c.slider) << c.report;
    }
    // Ticked by a report first, because a click toggles: only from 1 does it send 0. The maximum
    // speed is still 0 here, so the box works while the slider is locked.
    unit->onUpdateItem(Json{{"auto", 1}});
    dialog->autoSpeedBox()->click();
    EXPECT_EQ(world.sent()["auto"], 0) << "the box can still clear automatic speed";
}

TEST(FanCoilDialog, TheValveButtonNamesTheFunctionAndItsPickerSendsTheChoice) {
    FanCoilWorld world;
    const std::vector<std::pair<std::shared_ptr<FanCoilCommonInterface>, bool>> members = {
        {world.unit(), true},
        {world.items.item<AirConditioner>(ItemTypes::airConditioner), true},
        {world.items.item<ThermostaticController>(ItemTypes::thermostaticController), true},
        {world.items.item<MultiSpeedFan>(ItemTypes::multiSpeedFan), false}};
    // A multi-speed fan has no valve and its valveButton() is null, so code that uses the button
    // must check for it. Each dialog is rejected before the next one opens.
    for (const auto& [member, hasValve] : members) {
        auto* dialog = world.open(member);
        EXPECT_EQ(dialog->valveButton() != nullptr, hasValve) << member->id;
        world.over.route->reject();
    }
    const auto unit = world.unit();
    auto* dialog = world.open(unit);
    const struct {
        std::int64_t valveMode;
        const char* name;
    } names[] = {{0, "<b>سرمایش</b>"}, {2, "<b>سرمایش و گرمایش</b>"}, {5, "<b></b>"}};
    // The function's name sits between bold tags, so the tags are part of what is searched for.
    // Mode 5 has no name and leaves them empty.
    for (const auto& n : names) {
        unit->onUpdateItem(Json{{"valveMode", n.valveMode}});
        EXPECT_TRUE(dialog->valveText()->text().contains(QString::fromUtf8(n.name)))
            << n.valveMode << " " << dialog->valveText()->text().toStdString();
    }
    dialog->valveButton()->click();
    auto* picker = test::waitShown<PickerList>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), QString::fromUtf8("انتخاب عملکرد شیر برقی"));
    ASSERT_EQ(picker->entries().size(), 3u);
    QTest::mouseClick(picker->entries()[1], Qt::LeftButton);
    // Looks into the log itself, which leaves the packet there; waiting with sent() would use it
    // up and record a failure on each empty look.
    ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.packets().empty(); }));
    const Json sent = world.sent();
    // The entries stand in the order of the mode values: the one at index 1 sends valveMode 1.
    EXPECT_EQ(sent["valveMode"], 1);
    EXPECT_EQ(sent["com"], 1);
}

TEST(FanCoilScreens, Screenshots) {
    FanCoilWorld world;
    // Speed 0 is reported on purpose: it makes the dialog show the word for minimum, which the
    // check below looks for in each language.
    world.unit()->onUpdateItem(parseJson(R"({"st": 1, "mode": 1, "speed": 0, "maxSpeed": 5,
        "env": 24.5, "minTemp": 22, "maxTemp": 23, "valveMode": 2})"));
    test::ScreenshotGallery::shootDialog(
        "fan-coil-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            // The language has to be set before the dialog is constructed from the world's
            // context.
            world.language = texts.language();
            DialogRoute::open(window, new FanCoilCommonDialog(world.unit(), world.context));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectShows(shown, textIn(language, "وضعیت", "Status", "الحالة"));
            test::expectShows(shown, textIn(language, "دمای محیط", "Environment temperature",
                                            "Environment temperature"));
            test::expectShows(shown, textIn(language, "حداقل", "minimum", "minimum"));
            test::expectShows(shown, textIn(language, "روشن", "on", "على"));
        });
    const struct {
        const char* name;
        const char* report;
    } tiles[] = {{"off-heating", R"({"st": 0, "mode": 0, "maxTemp": 27})"},
                 {"on-cooling", R"({"st": 1, "mode": 1, "maxTemp": 23})"}};
    for (const auto& tile : tiles)
        test::ScreenshotGallery::shoot(QStringLiteral("fan-coil-tile-%1").arg(tile.name),
                                       {160, 160}, [&world, tile](const AppLocalizations&) {
                                           // The report goes into the unit before the view exists,
                                           // so the picture shows what a tile draws from the state
                                           // it finds when built. The first row's st 0 also undoes
                                           // the st 1 reported for the dialog.
                                           world.unit()->onUpdateItem(parseJson(tile.report));
                                           return new FanCoilCommonView(*world.unit(), Qt::white);
                                       });
}

} // namespace
} // namespace halvoro
